// Text between UTF-8 and the Windows-1252 bytes page files carry.

#include "runtime/report/windows1252.h"

#include <gtest/gtest.h>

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

class ReportWindows1252Test : public ::testing::TestWithParam<Case> {};

// Each character becomes one byte; text the code page holds reads back as
// it was.
TEST_P(ReportWindows1252Test, Converts) {
    bool exact = !GetParam().exact;
    EXPECT_EQ(rt::toWindows1252(GetParam().utf8, exact), GetParam().bytes);
    EXPECT_EQ(exact, GetParam().exact);
    if (GetParam().exact) {
        EXPECT_EQ(rt::fromWindows1252(GetParam().bytes), GetParam().utf8);
    }
}

INSTANTIATE_TEST_SUITE_P(Report, ReportWindows1252Test, ::testing::ValuesIn(kCases));

TEST(ReportWindows1252, UndefinedBytesReadAsControlCharacters) {
    EXPECT_EQ(rt::fromWindows1252("\x81\x8d\x8f\x90\x9d"), "\u0081\u008d\u008f\u0090\u009d");
}

TEST(ReportWindows1252, UndefinedBytesAreNeverWritten) {
    bool exact = true;
    EXPECT_EQ(rt::toWindows1252("\u0081", exact), "?");
    EXPECT_FALSE(exact);
}

}  // namespace
