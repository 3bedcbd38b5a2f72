// Texts are cut by characters: the byte cuts the rule finds in small trees
// made for the purpose, then none in the project's own sources.

#include "byte_cut_rule.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/temp_dir.h"

namespace {

using layerstest::byteCuts;
using Strings = std::vector<std::string>;

// Each text is one file; a cut found is named with its line.
TEST(ByteCutRule, ACutByAWidthFixedInTheCodeIsFound) {
    struct Case {
        const char* text;
        Strings cuts;
    };
    const Case cases[] = {
        {"row.number = API.InvoiceNo.str().substr(0, 15);", {"vlmap/x.cpp:1 .substr(0, 15)"}},
        {"title = (\"Copy of \" + title).substr(0, kTitleWidth);", {"vlmap/x.cpp:1 .substr(0, kTitleWidth)"}},
        {"return account.substr(jobLength, COSTCODELEN());", {"vlmap/x.cpp:1 .substr(jobLength, COSTCODELEN())"}},
        {"phone.substr(0, std::min<std::size_t>(phone.size(), 20))",
         {"vlmap/x.cpp:1 .substr(0, std::min<std::size_t>(phone.size(), 20))"}},
        {"const std::string s = APV.Phone.str().substr(at, n);", {"vlmap/x.cpp:1 .substr(at, n)"}},
        {"part.resize(10, ' ');", {"vlmap/x.cpp:1 .resize(10, ' ')"}},
        // Widths handed in: a parameter, a template argument, a local set
        // from a field's length, a layout item's length; and the other
        // forms of a cut.
        {"std::string clipTo(const std::string& text, std::size_t width) { return text.substr(0, width); }",
         {"vlmap/x.cpp:1 .substr(0, width)"}},
        {"template <std::size_t N>\nrt::Text<N> firstOf(const std::string& text) {\n"
         "    return rt::Text<N>(text.substr(0, std::min(text.size(), N)));\n}",
         {"vlmap/x.cpp:3 .substr(0, std::min(text.size(), N))"}},
        {"void place(std::string& out,\n           std::size_t width) {\n    out = out.substr(0, width);\n}",
         {"vlmap/x.cpp:3 .substr(0, width)"}},
        {"const std::size_t length = JOBIDLEN();\njob = chosen->substr(0, std::min(chosen->size(), length));",
         {"vlmap/x.cpp:2 ->substr(0, std::min(chosen->size(), length))"}},
        {"if (at < line.size()) value = line.substr(at, items[n].length);",
         {"vlmap/x.cpp:1 .substr(at, items[n].length)"}},
        {"const auto pad = [](std::string s, std::size_t n) { s.resize(n, ' '); return s; };",
         {"vlmap/x.cpp:1 .resize(n, ' ')"}},
        {"name.erase(kNameWidth);", {"vlmap/x.cpp:1 .erase(kNameWidth)"}},
        {"return std::string(name, 0, kNameWidth);", {"vlmap/x.cpp:1 std::string(name, 0, kNameWidth)"}},
        {"return std::string_view(name.data(), kNameWidth);",
         {"vlmap/x.cpp:1 std::string_view(name.data(), kNameWidth)"}},
        // Cuts at a place found in the text, comparisons, digits and the
        // runtime's own cuts are not byte cuts of a text.
        {"return text.substr(0, text.find(':'));", {}},
        {"return line.substr(0, blank) + \"...\";", {}},
        {"const std::size_t comma = text.find(',');\nreturn text.substr(0, comma);", {}},
        {"for (std::size_t end = 0; end < text.size(); ++end) parts.push_back(text.substr(0, end));", {}},
        {"std::size_t end = 0;\nend = rest.find(' ');\nlines.push_back(rest.substr(0, end));", {}},
        {"kept.erase(0);", {}},
        {"std::string pad(std::size_t width) { return std::string(width - used, ' '); }", {}},
        {"text.erase(text.find_last_not_of('0') + 1);", {}},
        {"if (pattern.substr(i, 5) == \"%File\") {", {}},
        {"p.zip = DigitsOf(APV.Zip.str()).substr(0, 9);", {}},
        {"line += std::to_string(n).substr(0, 7);", {}},
        {"row.number = rt::cutChars(API.InvoiceNo.str(), 15);", {}},
        {"parts[0] = field.substr(0, 2);  // ASCII: digits of a date", {}},
        {"// the old code read name.substr(0, 30)", {}},
    };
    for (const Case& c : cases) {
        vlmtest::TempDir dir;
        std::filesystem::create_directories(dir.path() / "vlmap");
        std::ofstream(dir.path() / "vlmap" / "x.cpp") << c.text << "\n";
        EXPECT_EQ(byteCuts(dir.path()), c.cuts) << c.text;
    }
}

// The suite is read as the module is; the runtime, which holds the
// character cuts themselves, and the tests are not.
TEST(ByteCutRule, TheModuleAndTheSuiteAreRead) {
    vlmtest::TempDir dir;
    for (const char* file : {"platform/suite/a.cpp", "vlmap/b/c.h", "platform/runtime/text.cpp", "tests/d.cpp"}) {
        std::filesystem::create_directories((dir.path() / file).parent_path());
        std::ofstream(dir.path() / file) << "name = APV.VendorName.str().substr(0, 40);\n";
    }
    EXPECT_EQ(byteCuts(dir.path()), (Strings{"platform/suite/a.cpp:1 .substr(0, 40)", "vlmap/b/c.h:1 .substr(0, 40)"}));
}

TEST(ByteCutRule, TheProjectsSourcesCutTextsByCharacters) {
    EXPECT_EQ(byteCuts(VLM_SOURCE_DIR), Strings{});
}

}  // namespace
