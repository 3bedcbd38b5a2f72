#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "runtime/utf8.h"

namespace {

std::vector<char32_t> decode(std::string_view text) {
    std::vector<char32_t> out;
    for (std::size_t pos = 0; pos < text.size();) out.push_back(rt::nextCodePoint(text, pos));
    return out;
}

struct Utf8Case {
    const char* what;
    std::string text;
    std::vector<char32_t> chars;
};

class Utf8 : public ::testing::TestWithParam<Utf8Case> {};

TEST_P(Utf8, Decodes) { EXPECT_EQ(decode(GetParam().text), GetParam().chars) << GetParam().what; }

INSTANTIATE_TEST_SUITE_P(
    Table, Utf8,
    ::testing::Values(Utf8Case{"ascii", "Ab 1", {'A', 'b', ' ', '1'}},
                      Utf8Case{"two, three and four bytes", "\u0141\u20AC\U0001F600", {0x141, 0x20AC, 0x1F600}},
                      Utf8Case{"stray continuation byte", "a\x80z", {'a', 0xFFFD, 'z'}},
                      Utf8Case{"sequence cut by the end", "\xE2\x82", {0xFFFD, 0xFFFD}},
                      Utf8Case{"sequence cut by a letter", "\xC5z", {0xFFFD, 'z'}},
                      Utf8Case{"overlong", "\xE0\x80\xAF", {0xFFFD, 0xFFFD, 0xFFFD}},
                      Utf8Case{"surrogate", "\xED\xA0\x80", {0xFFFD, 0xFFFD, 0xFFFD}},
                      Utf8Case{"past U+10FFFF", "\xF4\x90\x80\x80", {0xFFFD, 0xFFFD, 0xFFFD, 0xFFFD}},
                      Utf8Case{"invalid lead", "\xFF", {0xFFFD}}));

TEST(Utf8Codes, ReadCodePointGivesAnInvalidByteItsOwnValue) {
    const std::string text = "\xE9z\u00E9";
    std::size_t pos = 0;
    char32_t c = 0;
    EXPECT_FALSE(rt::readCodePoint(text, pos, c));
    EXPECT_EQ(c, 0xE9u);
    EXPECT_EQ(pos, 1u);
    EXPECT_TRUE(rt::readCodePoint(text, pos, c));
    EXPECT_EQ(c, U'z');
    EXPECT_TRUE(rt::readCodePoint(text, pos, c));
    EXPECT_EQ(c, 0xE9u);
    EXPECT_EQ(pos, text.size());
}

TEST(Utf8Codes, AppendsEveryLength) {
    std::string out;
    for (char32_t c : {U'A', U'\u0141', U'\u20AC', U'\U0001F600'}) rt::appendUtf8(out, c);
    EXPECT_EQ(out, "A\u0141\u20AC\U0001F600");
    EXPECT_EQ(decode(out), (std::vector<char32_t>{'A', 0x141, 0x20AC, 0x1F600}));
}

struct ShownCase {
    const char* what;
    std::string stored;
    bool severalLines;
    std::string shown;
};

class ShownText : public ::testing::TestWithParam<ShownCase> {};

TEST_P(ShownText, HidesNothingAndReordersNothing) {
    EXPECT_EQ(rt::shownText(GetParam().stored, GetParam().severalLines), GetParam().shown) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(
    Table, ShownText,
    ::testing::Values(ShownCase{"plain and accented", "Fa\u00E7ade & Sons \u20AC", false, "Fa\u00E7ade & Sons \u20AC"},
                      ShownCase{"NUL inside a name", std::string("Acme\0 Supply", 12), false, "Acme\uFFFD Supply"},
                      ShownCase{"bell, escape, DEL and a C1 control", "a\ab\x1B" "c\x7F" "d\u0085", false,
                                "a\uFFFDb\uFFFDc\uFFFDd\uFFFD"},
                      ShownCase{"right-to-left override", "Acme \u202Efdp.exe", false, "Acme \uFFFDfdp.exe"},
                      ShownCase{"embeddings and isolates", "\u202A1\u202C\u2066x\u2069", false, "\uFFFD1\uFFFD\uFFFDx\uFFFD"},
                      ShownCase{"direction marks are kept", "\u05E9\u200F1", false, "\u05E9\u200F1"},
                      ShownCase{"line breaks in one line", "a\r\nb\tc", false, "a\uFFFD\uFFFDb\uFFFDc"},
                      ShownCase{"line breaks in several", std::string("a\r\nb\tc\0", 7), true, "a\r\nb\tc\uFFFD"},
                      ShownCase{"bytes that are not UTF-8", "ab\xE9z", false, "ab\uFFFDz"}));

}  // namespace
