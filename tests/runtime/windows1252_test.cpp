// The Windows-1252 code page and text between it and UTF-8.

#include "runtime/windows1252.h"

#include <gtest/gtest.h>

#include "runtime/utf8.h"

namespace {

struct Case {
    const char* utf8;
    const char* bytes;
    bool exact;
};

const Case kCases[] = {
    {"Acme Concrete", "Acme Concrete", true},
    {"Caf\u00e9 \u00bd", "Caf\xe9 \xbd", true},                          // Latin-1 letters keep their bytes
    {"\u20ac 5 \u2013 \u201cok\u201d", "\x80 5 \x96 \x93ok\x94", true},  // the 0x80..0x9F block
    {"\u0141\u00f3d\u017a Supply",
     "?\xf3"
     "d? Supply",
     false},                                 // Ł and ź are not in the code page
    {"\u65e5\u672c", "??", false},           // one '?' per character
    {"bad \xff byte", "bad ? byte", false},  // not UTF-8 at all
    {"", "", true},
};

class Windows1252TextTest : public ::testing::TestWithParam<Case> {};

// Each character becomes one byte; text the code page holds reads back as
// it was.
TEST_P(Windows1252TextTest, Converts) {
    bool exact = !GetParam().exact;
    EXPECT_EQ(rt::toWindows1252(GetParam().utf8, exact), GetParam().bytes);
    EXPECT_EQ(exact, GetParam().exact);
    if (GetParam().exact) {
        EXPECT_EQ(rt::fromWindows1252(GetParam().bytes), GetParam().utf8);
    }
}

INSTANTIATE_TEST_SUITE_P(Texts, Windows1252TextTest, ::testing::ValuesIn(kCases));

TEST(Windows1252Text, UnassignedBytesReadAsReplacementCharacters) {
    EXPECT_EQ(rt::fromWindows1252("\x81\x8d\x8f\x90\x9d"), "\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD");
}

TEST(Windows1252Text, UndefinedBytesAreNeverWritten) {
    bool exact = true;
    EXPECT_EQ(rt::toWindows1252("\u0081", exact), "?");
    EXPECT_FALSE(exact);
}

TEST(Windows1252Text, FallbackIsTheCallers) {
    bool exact = true;
    EXPECT_EQ(rt::toWindows1252("\u0141x\uFFFD", exact, '_'), "_x_");
    EXPECT_FALSE(exact);
}

struct Code {
    unsigned char byte;
    char32_t c;
};

// Both ends of the 0x80..0x9F block, the unassigned bytes and Latin-1.
const Code kCodes[] = {
    {0x00, 0x0000}, {0x41, 'A'},    {0x7F, 0x007F}, {0x80, 0x20AC}, {0x81, 0xFFFD}, {0x8A, 0x0160},
    {0x8D, 0xFFFD}, {0x8F, 0xFFFD}, {0x90, 0xFFFD}, {0x95, 0x2022}, {0x9C, 0x0153}, {0x9D, 0xFFFD},
    {0x9F, 0x0178}, {0xA0, 0x00A0}, {0xE9, 0x00E9}, {0xFF, 0x00FF},
};

TEST(Windows1252Table, BytesAndCharacters) {
    for (const Code& code : kCodes) {
        SCOPED_TRACE(int(code.byte));
        EXPECT_EQ(rt::windows1252Char(code.byte), code.c);
        std::string utf8;
        rt::appendUtf8(utf8, code.c);
        const std::string byte(1, static_cast<char>(code.byte));
        EXPECT_EQ(rt::fromWindows1252(byte), utf8);
        bool exact = false;
        const std::string back = rt::toWindows1252(utf8, exact);
        EXPECT_EQ(exact, code.c != 0xFFFD);
        EXPECT_EQ(back, exact ? byte : "?");
    }
}

// Every assigned byte has its own character, and that character goes back to it.
TEST(Windows1252Table, AssignedBytesRoundTrip) {
    int unassigned = 0;
    for (int b = 0; b < 256; ++b) {
        const char32_t c = rt::windows1252Char(static_cast<unsigned char>(b));
        if (c == 0xFFFD) {
            ++unassigned;
            continue;
        }
        std::string utf8;
        rt::appendUtf8(utf8, c);
        bool exact = false;
        EXPECT_EQ(rt::toWindows1252(utf8, exact), std::string(1, static_cast<char>(b))) << b;
        EXPECT_TRUE(exact) << b;
    }
    EXPECT_EQ(unassigned, 5);
}

}  // namespace
