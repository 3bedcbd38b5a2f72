// Reading the fields of an import line: quotes, tabs, fixed places, the
// problems that make a line unreadable, dates by the source's format and
// numbers with their formatting.

#include "vlmap/batches/import/import_line.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "vlmap/batches/import/export_line.h"

namespace {

using namespace vlmap::batchio;

std::vector<LayoutItem> items(int n, int length = 0) { return std::vector<LayoutItem>(n, LayoutItem{'N', length}); }

TEST(ImportLine, FieldsOfEachFormat) {
    struct Case {
        std::string line;
        char format;
        std::vector<LayoutItem> items;
        std::vector<std::string> values;
        std::string problem;
    };
    const std::string longLine(1025, 'x');
    const std::vector<Case> cases = {
        {R"(H,12,"A ""big"" job, phase 2",3)", 'C', items(4), {"H", "12", R"(A "big" job, phase 2)", "3"}, ""},
        {R"("",,"x")", 'C', items(3), {"", "", "x"}, ""},
        {R"(a,"""",b)", 'C', items(3), {"a", "\"", "b"}, ""},
        {R"(a,b,)", 'C', items(3), {"a", "b", ""}, ""},
        {R"(a,"open,b)", 'C', items(3), {"a", "", ""}, "Missing closing quote in field 2"},
        {R"(a,b)", 'C', items(4), {"a", "b", "", ""}, "Short line: 2 of 4 fields"},
        {"a\t\"q\"\tc", 'T', items(3), {"a", "q", "c"}, ""},
        {"\"12\"\" pipe\"\t\"\t\"\"", 'T', items(3), {"12\" pipe", "", ""}, ""},
        {"\"AB\"CDE", 'F', {{'N', 4}, {'N', 3}}, {"AB", "CDE"}, ""},
        {"a\tb", 'T', items(3), {"a", "b", ""}, "Short line: 2 of 3 fields"},
        {"ABCDEFG", 'F', {{'N', 2}, {'0', 3}, {'N', 5}}, {"AB", "CDE", "FG"}, ""},
        {longLine, 'C', items(1), {""}, "Line longer than 1024 characters"},
        // Places and lengths count characters: accented, CJK and four-byte.
        {"\u00c9\u00c9\u5efa\u8a2dD\U0001d49c", 'F', {{'N', 2}, {'N', 3}, {'N', 5}},
         {"\u00c9\u00c9", "\u5efa\u8a2dD", "\U0001d49c"}, ""},
        {std::string(1025, 'x').replace(0, 2, "\u00e9"), 'C', items(1), {std::string(1024, 'x').replace(0, 1, "\u00e9")},
         ""},
        {std::string(1024, 'x') + "\u00e9", 'C', items(1), {""}, "Line longer than 1024 characters"},
    };
    for (const Case& c : cases) {
        LineFields fields = splitLine(c.line, c.items, c.format);
        EXPECT_EQ(fields.problem, c.problem) << c.line.substr(0, 40);
        EXPECT_EQ(fields.note, "") << c.line.substr(0, 40);
        if (c.problem.empty()) {
            EXPECT_EQ(fields.values, c.values) << c.line;
        }
    }
}

// Text after a closing quote is left out, and said.
TEST(ImportLine, TextAfterAClosingQuoteIsNoted) {
    LineFields fields = splitLine(R"(H,"A2"junk,"B" ,"C")", items(4), 'C');
    EXPECT_EQ(fields.values, (std::vector<std::string>{"H", "A2", "B", "C"}));
    EXPECT_EQ(fields.problem, "");
    EXPECT_EQ(fields.note, "Text after closing quote in field 2");
}

TEST(ImportLine, DatesByTheSourcesFormat) {
    struct Case {
        std::string field;
        std::string format;
        bool reads;
        rt::Date date;
    };
    const std::vector<Case> cases = {
        {" 3/ 7/2016", "MM/DD/YYYY", true, rt::DATE(3, 7, 2016)},
        {"07-03-16", "DD-MM-YY", true, rt::DATE(3, 7, 2016)},
        {"030716", "MMDDYY", true, rt::DATE(3, 7, 2016)},
        {"07032016", "DDMMYYYY", true, rt::DATE(3, 7, 2016)},
        {"13/01/2016", "MM/DD/YYYY", true, rt::DATE(1, 1, 2017)},
        {"12/31/99", "MM/DD/YY", true, rt::DATE(12, 31, 1999)},
        {"   ", "MM/DD/YYYY", true, 0},
        {"3/7", "MM/DD/YYYY", false, 0},
        {"3/x/2016", "MM/DD/YYYY", false, 0},
        {"March 7", "MM/DD/YYYY", false, 0},
    };
    for (const Case& c : cases) {
        rt::Date date = -1;
        EXPECT_EQ(readDate(c.field, c.format, date), c.reads) << c.field;
        if (c.reads) {
            EXPECT_EQ(date, c.date) << c.field;
        }
    }
}

TEST(ImportLine, NumbersLoseTheirFormatting) {
    rt::Decimal n;
    ASSERT_TRUE(readNumber("$1,234.50", n));
    EXPECT_EQ(n, rt::Decimal::fromText("1234.5"));
    ASSERT_TRUE(readNumber("\"-0.125\"", n));
    EXPECT_EQ(n, rt::Decimal::fromText("-0.125"));
    ASSERT_TRUE(readNumber("", n));
    EXPECT_TRUE(n.isZero());
    EXPECT_FALSE(readNumber("12a", n));
}

TEST(ImportLine, IdsFitThirtyTwoBitsOrAreRefused) {
    const std::vector<std::pair<std::string, std::optional<uint32_t>>> cases = {
        {"0", 0u}, {"4294967295", 4294967295u}, {"4,294,967,295", 4294967295u}, {"\"17\"", 17u}, {"", 0u},
        {"4294967296", std::nullopt}, {"4294967297", std::nullopt}, {"-5", std::nullopt},
        {"99999999999999999999", std::nullopt}, {"x1", std::nullopt}};
    for (const auto& [field, expected] : cases) {
        uint32_t id = 7;
        EXPECT_EQ(readId(field, id), expected.has_value()) << field;
        EXPECT_EQ(id, expected.value_or(0)) << field;
    }
}

TEST(ExportLine, NumbersDatesAndTexts) {
    EXPECT_EQ(exportNumber(rt::Decimal::fromText("12.50")), "12.5");
    EXPECT_EQ(exportNumber(rt::Decimal::fromText("-3.000")), "-3");
    EXPECT_EQ(exportNumber(rt::Decimal::fromText("0.00")), "0");
    EXPECT_EQ(exportNumber(rt::Decimal::fromText("0.123456789012345")), "0.123456789012345");
    EXPECT_EQ(exportDate(rt::DATE(3, 7, 2016)), " 3/ 7/2016");
    EXPECT_EQ(exportDate(rt::DATE(12, 25, 2026)), "12/25/2026");
    EXPECT_EQ(exportDate(0), "");
    EXPECT_EQ(exportText("say \"hi\"   "), "\"say \"\"hi\"\"\"");
    EXPECT_EQ(exportText("two\r\nlines\n"), "\"two  lines\"");
    EXPECT_EQ(exportText(""), "\"\"");
}

}  // namespace
