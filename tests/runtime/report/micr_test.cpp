// The MICR font: which name it answers to, its measures, and the glyphs.

#include "runtime/report/micr.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>

namespace {

TEST(ReportMicr, AnswersToItsNameOnly) {
    EXPECT_TRUE(rt::isMicrFont("Brintell MICR"));
    EXPECT_TRUE(rt::isMicrFont(" brintell micr "));
    EXPECT_FALSE(rt::isMicrFont("Arial"));
    EXPECT_FALSE(rt::isMicrFont("Brintell MICR2"));
}

TEST(ReportMicr, EightCharactersToTheInchAtTwelvePoints) {
    EXPECT_EQ(rt::micrAdvance(12), 125);
    EXPECT_EQ(rt::micrAdvance(24), 250);
}

struct Box {
    int left, top, right, bottom;
};

Box bounds(const std::vector<rt::PagePolygon>& glyphs) {
    Box b{1 << 30, 1 << 30, -(1 << 30), -(1 << 30)};
    for (const auto& g : glyphs)
        for (const auto& p : g.points) {
            b.left = std::min(b.left, p.x);
            b.top = std::min(b.top, p.y);
            b.right = std::max(b.right, p.x);
            b.bottom = std::max(b.bottom, p.y);
        }
    return b;
}

class ReportMicrGlyphTest : public ::testing::TestWithParam<char> {};

// Every character lies inside its own 0.125 inch cell, within the 0.117
// inch above the baseline, filled in the text's colour; digits fill that
// height.
TEST_P(ReportMicrGlyphTest, StandsInItsCellOnTheBaseline) {
    const std::string text(1, GetParam());
    const auto glyphs = rt::micrGlyphs(text, 1000, 3000, 12, rt::rgb(1, 2, 3));
    ASSERT_FALSE(glyphs.empty());
    const Box b = bounds(glyphs);
    EXPECT_LE(b.bottom, 3000);
    EXPECT_GE(b.top, 3000 - 117);
    if (std::isdigit(static_cast<unsigned char>(GetParam()))) {
        EXPECT_EQ(b.bottom, 3000);
        EXPECT_EQ(b.top, 3000 - 117);
    }
    EXPECT_GE(b.left, 1000);
    EXPECT_LE(b.right, 1125);
    for (const auto& g : glyphs) {
        EXPECT_EQ(g.points.size(), 4u);
        EXPECT_EQ(g.fill, rt::rgb(1, 2, 3));
    }
}

INSTANTIATE_TEST_SUITE_P(Report, ReportMicrGlyphTest, ::testing::ValuesIn(std::string("0123456789ABCD")),
                         [](const auto& info) { return std::string(1, info.param); });

TEST(ReportMicr, EveryCharacterHasAShapeOfItsOwn) {
    std::vector<std::vector<rt::PagePolygon>> shapes;
    for (char c : std::string("0123456789ABCD")) shapes.push_back(rt::micrGlyphs(std::string(1, c), 0, 0, 12, 0));
    for (std::size_t a = 0; a < shapes.size(); ++a)
        for (std::size_t b = a + 1; b < shapes.size(); ++b) EXPECT_NE(shapes[a], shapes[b]) << a << " " << b;
}

TEST(ReportMicr, BlanksAndOtherCharactersKeepTheirPlaceEmpty) {
    const auto line = rt::micrGlyphs("1 x1", 0, 0, 12, 0);
    const auto one = rt::micrGlyphs("1", 0, 0, 12, 0);
    ASSERT_EQ(line.size(), 2 * one.size());
    // The second "1" is the fourth character: three cells to the right.
    for (std::size_t k = 0; k < one.size(); ++k)
        for (std::size_t p = 0; p < 4; ++p) EXPECT_EQ(line[one.size() + k].points[p].x, one[k].points[p].x + 375);
}

TEST(ReportMicr, ScalesWithTheSize) {
    const Box small = bounds(rt::micrGlyphs("8", 0, 1000, 12, 0));
    const Box large = bounds(rt::micrGlyphs("8", 0, 1000, 24, 0));
    EXPECT_EQ(1000 - large.top, 2 * (1000 - small.top));
}

}  // namespace
