// A subsystem opens a window of one above it by the procedure's name
// (vlmap::RunProcedure), which no compiler checks: every name the module's
// sources hand to it is read here and must be in the module's tables.

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "vlmap/procedures.h"

namespace {

namespace fs = std::filesystem;

// The source without its comments; string literals kept as written.
std::string withoutComments(const std::string& text) {
    std::string kept;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text.compare(i, 2, "//") == 0) {
            i = text.find('\n', i);
            if (i == std::string::npos) break;
        } else if (text.compare(i, 2, "/*") == 0) {
            i = text.find("*/", i + 2);
            if (i == std::string::npos) break;
            ++i;
            continue;
        } else if (text[i] == '"' || text[i] == '\'') {
            const char quote = text[i];
            const std::size_t from = i;
            for (++i; i < text.size() && text[i] != quote; ++i)
                if (text[i] == '\\') ++i;
            kept.append(text, from, i - from + 1);
            continue;
        }
        if (i < text.size()) kept += text[i];
    }
    return kept;
}

struct Call {
    std::string where;                // file:line
    std::vector<std::string> names;  // the string literals of its argument
};

// The calls of RunProcedure in `text` (not its declaration or definition),
// each with the literals its argument holds: one name, or the names a
// condition chooses between (not the texts it compares).
std::vector<Call> runProcedureCalls(const std::string& file, const std::string& text) {
    static const std::string kCall = "RunProcedure(";
    std::vector<Call> calls;
    for (std::size_t at = text.find(kCall); at != std::string::npos; at = text.find(kCall, at + 1)) {
        const bool partOfName = at > 0 && (std::isalnum(static_cast<unsigned char>(text[at - 1])) || text[at - 1] == '_');
        if (partOfName || text.compare(at + kCall.size(), 16, "std::string_view") == 0) continue;
        Call call{file + ":" + std::to_string(1 + std::count(text.begin(), text.begin() + at, '\n')), {}};
        int depth = 1;
        for (std::size_t i = at + kCall.size(); i < text.size() && depth > 0; ++i) {
            if (text[i] == '(') ++depth;
            if (text[i] == ')') --depth;
            if (text[i] != '"') continue;
            const std::size_t end = text.find('"', i + 1);
            // A text compared with (type == "T" ? ...) is not a name.
            const std::size_t before = text.find_last_not_of(' ', i - 1);
            const bool compared = before > 0 && text[before] == '=' && (text[before - 1] == '=' || text[before - 1] == '!');
            if (!compared) call.names.push_back(text.substr(i + 1, end - i - 1));
            i = end;
        }
        calls.push_back(std::move(call));
    }
    return calls;
}

TEST(ProcedureNames, EveryNameTheModuleRunsIsInItsTables) {
    const fs::path module = fs::path(VLM_SOURCE_DIR) / "vlmap";
    std::vector<Call> calls;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(module)) {
        const std::string extension = entry.path().extension().string();
        if (extension != ".cpp" && extension != ".h") continue;
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string text = withoutComments({std::istreambuf_iterator<char>(in), {}});
        for (Call& call : runProcedureCalls(fs::relative(entry.path(), module).string(), text))
            calls.push_back(std::move(call));
    }
    std::set<std::string> named;
    for (const Call& call : calls) {
        EXPECT_FALSE(call.names.empty()) << call.where << ": a name this test cannot read";
        for (const std::string& name : call.names) {
            named.insert(name);
            EXPECT_NE(vlmap::FindModuleProcedure(name), nullptr) << call.where << ": no procedure " << name;
        }
    }
    // The calls were found: the waiver window both the check run and the
    // instant check open, and each invoice form the batch browse chooses.
    EXPECT_THAT(named, ::testing::IsSupersetOf({"LimitLienWaivers", "UpdateAPInv", "UpdateAPSubInvoice",
                                                "UpdateAPRetInvoice", "RebuildInvoicePaymentRows"}));
    EXPECT_EQ(vlmap::FindModuleProcedure("NoSuchProcedure"), nullptr);
}

}  // namespace
