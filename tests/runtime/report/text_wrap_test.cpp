// Breaking text box lines by measured widths.

#include "runtime/report/text_wrap.h"

#include <gtest/gtest.h>

namespace {

const rt::DrawFont& mono() {
    // Liberation Mono: every character 0.6 em, 60 thousandths at 7.2 points.
    static const rt::DrawFont font(rt::ReportFont{"Courier", 7.2, rt::kRegular, rt::kBlack});
    return font;
}

struct Case {
    const char* name;
    const char* text;
    int chars;  // the width in characters
    std::vector<std::string> lines;
};

const Case kCases[] = {
    {"fits", "short text", 20, {"short text"}},
    {"breaks_before_the_word_that_does_not_fit", "one two three four", 9, {"one two", "three", "four"}},
    {"a_word_exactly_filling_the_line_stays", "abcde fgh", 5, {"abcde", "fgh"}},
    {"blanks_at_the_break_go", "one     two", 5, {"one", "two"}},
    {"blanks_inside_a_line_stay", "a  b", 10, {"a  b"}},
    {"leading_blanks_of_a_paragraph_stay", "  indented", 20, {"  indented"}},
    {"a_long_word_breaks_between_characters", "abcdefghij k", 4, {"abcd", "efgh", "ij k"}},
    {"newlines_end_lines", "one\ntwo\r\nthree", 20, {"one", "two", "three"}},
    {"an_empty_paragraph_is_an_empty_line", "one\n\ntwo", 20, {"one", "", "two"}},
    {"empty_text_is_one_empty_line", "", 20, {""}},
    {"multibyte_characters_count_once",
     "\u0141\u00f3d\u017a \u0141\u00f3d\u017a",
     4,
     {"\u0141\u00f3d\u017a", "\u0141\u00f3d\u017a"}},
};

class ReportTextWrapTest : public ::testing::TestWithParam<Case> {};

TEST_P(ReportTextWrapTest, Lines) {
    EXPECT_EQ(rt::wrapText(GetParam().text, GetParam().chars * 60, mono()), GetParam().lines);
}

INSTANTIATE_TEST_SUITE_P(Report, ReportTextWrapTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ReportTextWrap, NoLineIsWiderThanTheBox) {
    const std::string text =
        "The undersigned has been paid and has received a payment in the sum of $1,234.56 "
        "for labor, services, equipment or material furnished to the job site.";
    const rt::DrawFont font(rt::ReportFont{"Times New Roman", 10, rt::kRegular, rt::kBlack});
    for (int width : {900, 2000, 5990})
        for (const std::string& line : rt::wrapText(text, width, font)) EXPECT_LE(font.width(line), width) << line;
}

}  // namespace
