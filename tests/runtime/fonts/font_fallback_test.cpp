// Characters the shipped fonts lack are measured with the installed font
// that draws them, not as the shipped font's missing-glyph box.

#include "runtime/fonts/font_fallback.h"

#include <gtest/gtest.h>

#include "runtime/fonts/face_metrics.h"
#include "runtime/fonts/font_metrics.h"
#include "runtime/fonts/font_names.h"

namespace {

using rt::Font;
using rt::textWidth;

const Font kArial10{"Arial", 10};

// The width in points of `c` at `size` points in the font file that draws it.
double drawnWidth(const rt::FontFile& file, char32_t c, double size) {
    const auto face = rt::faceMetrics(file.path, file.index);
    // Advances are in the font's own units. A glyph of 1000 units in a font with 1000 units per em
    // is 10 points wide at size 10.
    return face->advance(c) * size / face->unitsPerEm;
}

TEST(FontFallback, CharactersTheShippedFontHasStayWithIt) {
    const rt::FontFile shipped{rt::shippedFontFile("Liberation Sans", false, false), 0};
    // The tab and U+0085 are control characters; they must not send the text to another font
    // either.
    for (char32_t c : {U'A', U'\u0103' /* ă */, U'\u00E9', U'\t', U'\u0085'})
        EXPECT_EQ(rt::fontFileFor("Arial", false, false, c), shipped) << unsigned(c);
}

TEST(FontFallback, VietnameseAndChineseComeFromAnInstalledFontThatHasThem) {
    const auto shipped = rt::faceMetrics(rt::shippedFontFile("Liberation Sans", false, false));
    for (char32_t c : {U'\u1EC5' /* ễ */, U'\u5317' /* 北 */, U'\u4EAC', U'\u5EFA', U'\u6750'}) {
        // If the shipped font had the character, the lookup below would succeed without any
        // fallback.
        ASSERT_FALSE(shipped->has(c)) << "the shipped font has it: the test shows nothing";
        const rt::FontFile file = rt::fontFileFor("Arial", false, false, c);
        EXPECT_TRUE(rt::faceMetrics(file.path, file.index)->has(c)) << file.path;
    }
    EXPECT_NE(rt::fontFileFor("Arial", false, false, U'\u5317').path.find("CJK"), std::string::npos)
        << "fonts-noto-cjk is installed with the build's packages";
}

TEST(FontFallback, TextIsMeasuredWithTheFontThatDrawsIt) {
    const rt::FontFile cjk = rt::fontFileFor("Arial", false, false, U'\u5317');
    // All four characters are measured in the file found for the first one, so the comparison also
    // expects them to share a font.
    const double expected = drawnWidth(cjk, U'\u5317', 10) + drawnWidth(cjk, U'\u4EAC', 10) +
                            drawnWidth(cjk, U'\u5EFA', 10) + drawnWidth(cjk, U'\u6750', 10);
    EXPECT_NEAR(textWidth(kArial10, "\u5317\u4EAC\u5EFA\u6750"), expected, 1e-9);
    EXPECT_NEAR(expected, 40.0, 1e-9) << "ideographs are one em wide";

    const rt::FontFile vietnamese = rt::fontFileFor("Arial", false, false, U'\u1EC5');
    // Only the one character the shipped font lacks changes font; its neighbours keep their widths
    // and the parts simply add up.
    EXPECT_NEAR(textWidth(kArial10, "Nguy\u1EC5n"),
                textWidth(kArial10, "Nguy") + drawnWidth(vietnamese, U'\u1EC5', 10) + textWidth(kArial10, "n"), 1e-9);
    // Twice the size must give exactly twice the width, which rounding widths at each size would
    // break. The text mixes a character that falls back with one, U+0103, that does not.
    EXPECT_NEAR(textWidth(Font{"Arial", 20}, "Nguy\u1EC5n V\u0103n An"), 2 * textWidth(kArial10, "Nguy\u1EC5n V\u0103n An"),
                1e-9);
}

}  // namespace
