#include "runtime/window/keys.h"

#include <gtest/gtest.h>

namespace {

using namespace rt;

TEST(KeyCodes, NamesAndCodesReadBothWays) {
    struct Case {
        const char* name;
        int code;
    };
    for (const Case& c : {Case{"F2", 113}, Case{"Insert", 45}, Case{"Enter", 13}, Case{"Tab", 9},
                          Case{"Shift+Tab", 265}, Case{"MouseLeft", 1}, Case{"Shift+MouseLeft", 257},
                          Case{"Ctrl+MouseLeft", 513}, Case{"MouseRight", 2}, Case{"MouseLeft2", 5},
                          Case{"Ctrl+F2", 625}, Case{"Numpad9", 105}, Case{"F7", 118}, Case{"Space", 32},
                          Case{"A", 65}, Case{"Ctrl+Shift+F10", 121 + 256 + 512}, Case{"Alt+X", 88 + 1024}}) {
        EXPECT_EQ(keys::fromName(c.name), c.code) << c.name;
        EXPECT_EQ(keys::name(c.code), c.name) << c.code;
    }
}

TEST(KeyCodes, OtherSpellingsAndNumbersAreRead) {
    EXPECT_EQ(keys::fromName("ctrl+f2"), 625);
    EXPECT_EQ(keys::fromName("704"), 704) << "Ctrl with the key of code 0xC0";
    EXPECT_EQ(keys::name(704), "Ctrl+192");
    EXPECT_EQ(keys::fromName("Ctrl+192"), 704);
    for (const char* bad : {"", "Hyper", "Ctrl+", "+F2", "Super+F2", "F25", "-5"})
        EXPECT_EQ(keys::fromName(bad), std::nullopt) << bad;
}

TEST(KeyCodes, ModifiersAndMouseCodesSplit) {
    EXPECT_EQ(keys::base(513), keys::MouseLeft);
    EXPECT_EQ(keys::modifiers(513), keys::Ctrl);
    EXPECT_TRUE(keys::isMouse(257));
    EXPECT_FALSE(keys::isMouse(keys::Tab));
}

}  // namespace
