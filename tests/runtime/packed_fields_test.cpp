#include "runtime/packed_fields.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "runtime/decimal.h"
#include "runtime/text.h"

namespace {

// A packed text holds what a Text of its width holds, whatever the
// characters: cut by characters, trailing blanks dropped, and a text whose
// bytes pass the field's room (letters beyond ASCII filled to the width)
// kept whole.
TEST(PackedText, HoldsWhatTheTextOfItsWidthHolds) {
    const std::vector<std::string> cases{
        "",
        "   ",
        "Harbour Supply",
        "Harbour Supply   ",
        "exactly ten",                 // eleven characters: cut to ten
        "Łódź Świętokrzyska Żółć",     // two bytes a letter, past the room
        "€€€€€€€€€€€€",                // three bytes a character
        "日本語の名前です",              // three bytes, fewer than ten characters
        std::string("a\0b", 3),        // a NUL stays
        "\xff\xfe broken",             // bytes that are not UTF-8
        "\u202Eevil",
    };
    for (const std::string& s : cases) {
        const rt::Text<10> text(s);
        const rt::PackedText<10> packed(s);
        EXPECT_EQ(packed.str(), text.str()) << s;
        EXPECT_EQ(packed.padded(), text.padded()) << s;
        EXPECT_EQ(packed.empty(), text.empty()) << s;
        EXPECT_TRUE(packed == text) << s;
        EXPECT_TRUE(packed == text.padded()) << s << ": the other side's blanks do not count";
    }
}

// Queues sort by their fields: packed texts order as their Texts do, bytes
// beyond ASCII after it.
TEST(PackedText, OrdersAsTheTextsDo) {
    const std::vector<std::string> names{"b", "B", "a", "", "Ärzte", "Zoe", "zoë", "Łódź Łódź Łódź", "a ", "ab"};
    for (const std::string& x : names)
        for (const std::string& y : names) {
            const rt::Text<12> tx(x), ty(y);
            const rt::PackedText<12> px(x), py(y);
            EXPECT_EQ(px < py, tx < ty) << x << " / " << y;
            EXPECT_EQ(px == py, tx == ty) << x << " / " << y;
        }
}

// Copies of a text kept apart hold their own bytes; moves and assignment
// from itself leave it whole.
TEST(PackedText, CopiesAndMovesKeepTheirOwnBytes) {
    const std::string wide = "Żółć żółć żółć";  // 14 characters, 24 bytes: apart in a PackedText<14>
    const std::string narrow = "short";
    for (const std::string& first : {wide, narrow})
        for (const std::string& second : {wide, narrow}) {
            rt::PackedText<14> a(first);
            rt::PackedText<14> b = a;
            b = second;
            EXPECT_EQ(a.str(), first) << "a copy's change reached the original";
            EXPECT_EQ(b.str(), second);
            rt::PackedText<14> c = std::move(b);
            EXPECT_EQ(c.str(), second);
            const rt::PackedText<14>& same = c;
            c = same;
            EXPECT_EQ(c.str(), second);
            c = c.view().substr(0, 5);  // from its own bytes
            EXPECT_EQ(c.str(), std::string(second.substr(0, 5)));
            a = std::move(c);
            EXPECT_EQ(a.str(), std::string(second.substr(0, 5)));
        }
    std::vector<rt::PackedText<14>> many(100, rt::PackedText<14>(wide));
    many.resize(1000, rt::PackedText<14>(narrow));  // moved as the vector grows
    EXPECT_EQ(many[0].str(), wide);
    EXPECT_EQ(many[999].str(), narrow);
}

// A packed decimal takes, rounds and refuses values as the Dec of its
// digits and places does.
TEST(PackedDec, AssignsAsTheDecOfItsSizeDoes) {
    for (const char* text : {"0", "0.004", "0.005", "-0.005", "1234.565", "-99999.994", "9999999999999.99",
                             "-9999999999999.99", "9999999999999.995", "10000000000000", "123456789012345"}) {
        const rt::Decimal v = rt::Decimal::fromText(text);
        rt::Dec<15, 2> dec;
        rt::PackedDec<15, 2> packed;
        bool decRefused = false, packedRefused = false;
        try {
            dec = v;
        } catch (const rt::DecimalError&) {
            decRefused = true;
        }
        try {
            packed = v;
        } catch (const rt::DecimalError&) {
            packedRefused = true;
        }
        EXPECT_EQ(packedRefused, decRefused) << text;
        EXPECT_EQ(packed.value(), dec.value()) << text;
        EXPECT_EQ(packed.value().scale(), 2) << text;
    }
    rt::PackedDec<18, 2> widest = rt::Decimal::fromText("9999999999999999.99");
    EXPECT_EQ(widest.value().toText(), "9999999999999999.99");
    rt::PackedDec<15, 2> sum = rt::Dec<15, 2>(rt::Decimal::fromText("0.10"));
    sum += rt::Decimal::fromText("0.20");
    sum -= rt::Decimal::fromText("0.30");
    EXPECT_TRUE(sum.value().isZero()) << "exact, as decimals add";
    sum = 7;
    EXPECT_EQ(rt::Decimal(sum) + rt::Decimal(1), rt::Decimal(8));
}

}  // namespace
