#include "vlmap/frame/pdf/wmf_parser_class.h"

#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

#include "metafile_builder.h"
#include "support/temp_dir.h"

namespace {

using pdftest::MetafileBuilder;
using vlmap::WMFParserClass;

struct SizeCase {
    int width, height, unitsPerInch;
    double givenWidth, givenHeight;
    double width_, height_;
};

TEST(WMFParserClass, PageSizeComesFromTheHeaderUnlessSet) {
    vlmtest::TempDir dir;
    const SizeCase cases[] = {
        {12240, 15840, 1440, 0, 0, 612, 792},
        {8500, 11000, 1000, 0, 0, 612, 792},
        {11000, 8500, 1000, 0, 0, 792, 612},
        {8500, 11000, 1000, 595.276, 0, 595.276, 792},  // a width set by a paper stays
        {8500, 11000, 0, 0, 0, 0, 0},                   // no units per inch: no size
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        MetafileBuilder(c.width, c.height, c.unitsPerInch).write(dir.file("p.wmf"));
        WMFParserClass parser;
        parser.Init();
        double w = c.givenWidth, h = c.givenHeight, tb = 5, lr = 7;
        EXPECT_EQ(parser.Parse(dir.file("p.wmf"), 1, w, h, tb, lr), 0);
        EXPECT_NEAR(w, c.width_, 1e-9);
        EXPECT_NEAR(h, c.height_, 1e-9);
        EXPECT_EQ(tb, 0.0);
        EXPECT_EQ(lr, 0.0);
    }
}

TEST(WMFParserClass, AFileThatIsNotAPlaceableMetafileIsRefused) {
    vlmtest::TempDir dir;
    auto bytes = MetafileBuilder(8500, 11000).bytes();
    bytes[0] ^= 0xFF;
    std::ofstream(dir.file("bad.wmf"), std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), 30);
    std::ofstream(dir.file("short.wmf"), std::ios::binary) << "\xd7\xcd\xc6\x9a";
    WMFParserClass parser;
    parser.Init();
    for (const char* name : {"bad.wmf", "short.wmf", "missing.wmf"}) {
        double w = 0, h = 11, tb = 3, lr = 4;
        EXPECT_EQ(parser.Parse(dir.file(name), 1, w, h, tb, lr), -1) << name;
        EXPECT_EQ(w, 0);
        EXPECT_EQ(h, 11);
        EXPECT_EQ(tb, 3);
    }
}

// The text bytes of the page's text records, as they are in the file after parsing.
std::vector<std::string> recordTexts(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    const std::string file{std::istreambuf_iterator<char>(in), {}};
    std::vector<std::string> texts;
    for (std::size_t at = 40; at + 6 <= file.size();) {
        const auto u16 = [&](std::size_t i) { return static_cast<unsigned>(static_cast<unsigned char>(file[i]) | static_cast<unsigned char>(file[i + 1]) << 8); };
        const std::size_t words = u16(at) | u16(at + 2) << 16;
        const unsigned function = u16(at + 4);
        if (function == 0 || words < 3) break;
        if (function == 0x0A32) texts.push_back(file.substr(at + 14, u16(at + 10)));
        if (function == 0x0626) texts.push_back("U:" + file.substr(at + 14, u16(at + 8) - 4));
        at += 2 * words;
    }
    return texts;
}

TEST(WMFParserClass, MarkersAreFoundNotedAndBlanked) {
    vlmtest::TempDir dir;
    MetafileBuilder(8500, 11000)
        .font("Arial", -120)
        .select(0)
        .text(1000, 2000, "Plain text")
        .text(1000, 3000, "##FNF:Check 1001.pdf")
        .text(500, 4000, "##WM:2 CONFIDENTIAL")
        .utf8("##BM:\xc5\x81\xc3\xb3\x64\xc5\xba Supply")
        .text(1500, 5000, pdftest::windows1252("##BM:\xc5\x81\xc3\xb3\x64\xc5\xba Supply"))
        .write(dir.file("p.wmf"));
    WMFParserClass parser;
    parser.Init();
    parser.WMFMARKQ = {{4, 0, "##FNF:"}, {3, 2, "##WM:"}, {1, 7, "##BM:"}};
    double w = 0, h = 0, tb = 0, lr = 0;
    ASSERT_EQ(parser.Parse(dir.file("p.wmf"), 3, w, h, tb, lr), 0);

    EXPECT_EQ(parser.GetLastFileName(), "Check 1001.pdf");
    ASSERT_EQ(parser.MarkCount(), 2);
    long kind, page, number;
    double y, x;
    std::string text;
    ASSERT_EQ(parser.GetMark(1, kind, page, text, 511, number, y, x), 0);
    EXPECT_EQ(kind, 3);
    EXPECT_EQ(page, 3);
    EXPECT_EQ(text, "2 CONFIDENTIAL");
    EXPECT_EQ(number, 2);
    EXPECT_NEAR(x, 500 * 72 / 1000.0, 1e-9);
    EXPECT_NEAR(y, 792 - 4000 * 72 / 1000.0, 1e-9);
    ASSERT_EQ(parser.GetMark(2, kind, page, text, 4, number, y, x), 0);
    EXPECT_EQ(kind, 1);
    EXPECT_EQ(text, "\xc5\x81\xc3\xb3\x64\xc5\xba");  // cut to the size given
    EXPECT_EQ(number, 7);
    EXPECT_EQ(parser.GetMark(3, kind, page, text, 10, number, y, x), -1);
    EXPECT_EQ(parser.GetMark(0, kind, page, text, 10, number, y, x), -1);

    EXPECT_EQ(recordTexts(dir.file("p.wmf")),
              (std::vector<std::string>{"Plain text", std::string(20, ' '), "2 CONFIDENTIAL     ",
                                        "U:" + std::string(19, ' '), std::string(16, ' ')}));
}

TEST(WMFParserClass, ParseAllTakesEveryText) {
    vlmtest::TempDir dir;
    MetafileBuilder(8500, 11000).text(720, 1000, "Vendor  ").text(3600, 1000, "Amount").write(dir.file("p.wmf"));
    WMFParserClass parser;
    parser.Init();
    parser.PARSEALL = true;
    double w = 0, h = 0, tb = 0, lr = 0;
    ASSERT_EQ(parser.Parse(dir.file("p.wmf"), 1, w, h, tb, lr), 0);
    ASSERT_EQ(parser.MarkCount(), 2);
    EXPECT_EQ(parser.WMFOBJQ[0].TEXTFIELD, "Vendor");
    EXPECT_EQ(parser.WMFOBJQ[0].OBJTYPE, 0);
    EXPECT_NEAR(parser.WMFOBJQ[1].XPOS, 3600 * 0.072, 1e-9);
    EXPECT_NEAR(parser.WMFOBJQ[1].PAGEHEIGHT, 792, 1e-9);
    EXPECT_EQ(recordTexts(dir.file("p.wmf"))[0], "Vendor  ");  // nothing blanked
}

// Page files whose records lie about their lengths: the walk stops without
// reading past the bytes, and markers before the fault are still found.
TEST(WMFParserClass, RecordLengthsAreCheckedAgainstTheFile) {
    vlmtest::TempDir dir;
    const std::vector<std::pair<const char*, MetafileBuilder>> cases = {
        {"huge length", MetafileBuilder(8500, 11000).text(0, 100, "#M:a").recordWithSize(0x7FFFFFFF, 0x0A32, {1, 2, 3})},
        {"zero length", MetafileBuilder(8500, 11000).text(0, 100, "#M:a").recordWithSize(0, 0x0A32, {1, 2})},
        {"count past record", MetafileBuilder(8500, 11000).text(0, 100, "#M:a").record(0x0A32, {100, 100, 2000, 0, 'x'})},
        {"short text record", MetafileBuilder(8500, 11000).text(0, 100, "#M:a").record(0x0A32, {1})},
        {"rect option without rect", MetafileBuilder(8500, 11000).text(0, 100, "#M:a").record(0x0A32, {1, 1, 4, 6})},
    };
    for (const auto& [name, builder] : cases) {
        SCOPED_TRACE(name);
        builder.write(dir.file("p.wmf"));
        WMFParserClass parser;
        parser.Init();
        parser.WMFMARKQ = {{1, 1, "#M:"}};
        double w = 0, h = 0, tb = 0, lr = 0;
        EXPECT_EQ(parser.Parse(dir.file("p.wmf"), 1, w, h, tb, lr), 0);
        ASSERT_GE(parser.MarkCount(), 1);
        EXPECT_EQ(parser.WMFOBJQ[0].TEXTFIELD, "a");
    }
}

}  // namespace
