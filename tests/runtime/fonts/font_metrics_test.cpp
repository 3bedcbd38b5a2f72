#include <fstream>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "runtime/fonts/face_metrics.h"
#include "runtime/fonts/font_metrics.h"
#include "support/temp_dir.h"

namespace {

using rt::Font;
using rt::textWidth;

const Font kArial10{"Arial", 10};

// Arial's design grid is 2048 units to the em; Liberation Sans keeps its
// advance widths, so these hold for both.
double arialPoints(int designUnits, double size = 10) { return designUnits * size / 2048.0; }

TEST(TextWidth, MatchesArialAdvanceWidths) {
    EXPECT_DOUBLE_EQ(textWidth(kArial10, "W"), arialPoints(1933));
    EXPECT_DOUBLE_EQ(textWidth(kArial10, "i"), arialPoints(455));
    EXPECT_DOUBLE_EQ(textWidth(kArial10, " "), arialPoints(569));
    // Figures share one width, so amounts line up in columns.
    for (char digit = '0'; digit <= '9'; ++digit)
        EXPECT_DOUBLE_EQ(textWidth(kArial10, std::string(1, digit)), arialPoints(1139)) << digit;
}

TEST(TextWidth, IsTheSumOfTheCharactersAdvances) {
    for (const Font& font : {kArial10, Font{"Times New Roman", 12, true}, Font{"Segoe UI", 9, false, true}}) {
        const std::string text = "Acme Supply, Inc. #1042";
        double sum = 0;
        for (char c : text) sum += textWidth(font, std::string(1, c));
        EXPECT_NEAR(textWidth(font, text), sum, 1e-9) << font.name;
    }
    EXPECT_EQ(textWidth(kArial10, ""), 0.0);
}

TEST(TextWidth, HasNoKerning) {
    // Pairs that a kerning table would tighten measure as their parts.
    for (const char* pair : {"AV", "To", "Ty", "LT"}) {
        const std::string p = pair;
        EXPECT_DOUBLE_EQ(textWidth(kArial10, p), textWidth(kArial10, p.substr(0, 1)) + textWidth(kArial10, p.substr(1)))
            << pair;
    }
}

TEST(TextWidth, ScalesLinearlyWithTheSize) {
    const std::string text = "Accounts Payable";
    EXPECT_DOUBLE_EQ(textWidth(Font{"Arial", 20}, text), 2 * textWidth(kArial10, text));
    EXPECT_DOUBLE_EQ(textWidth(Font{"Arial", 7.5}, text), 0.75 * textWidth(kArial10, text));
}

TEST(TextWidth, ComparesAsTheFontsDo) {
    EXPECT_GT(textWidth(kArial10, "W"), textWidth(kArial10, "i"));
    EXPECT_GT(textWidth(Font{"Arial", 10, true}, "Vendor"), textWidth(kArial10, "Vendor"));
    EXPECT_LT(textWidth(Font{"Arial Narrow", 10}, "Vendor"), textWidth(kArial10, "Vendor"));
}

TEST(TextWidth, MonoFontHasOneAdvanceForEveryCharacter) {
    for (const Font& font : {Font{"Courier New", 10}, Font{"Courier", 12, true}}) {
        const double one = textWidth(font, "i");
        for (const char* c : {"W", "m", " ", ".", "0", "\u0141"}) EXPECT_DOUBLE_EQ(textWidth(font, c), one) << c;
        EXPECT_DOUBLE_EQ(textWidth(font, "Check 1042"), 10 * one);
    }
}

TEST(TextWidth, ReadsUtf8) {
    // "Ł" and "ź" are glyphs of their own, as wide as the letters they are built on.
    EXPECT_DOUBLE_EQ(textWidth(kArial10, "\u0141"), textWidth(kArial10, "L"));
    EXPECT_DOUBLE_EQ(textWidth(kArial10, "\u017A"), textWidth(kArial10, "z"));
    const std::string lodz = "\u0141\u00F3d\u017A Supply";
    EXPECT_DOUBLE_EQ(textWidth(kArial10, lodz), textWidth(kArial10, "Lodz Supply"));
}

TEST(TextWidth, BytesThatDoNotDecodeCountAsOneReplacementEach) {
    const double replacement = textWidth(kArial10, "\uFFFD");
    EXPECT_GT(replacement, 0);
    EXPECT_DOUBLE_EQ(textWidth(kArial10, "\xFF"), replacement);
    EXPECT_DOUBLE_EQ(textWidth(kArial10, "a\xC5"), textWidth(kArial10, "a") + replacement);  // cut sequence
    EXPECT_DOUBLE_EQ(textWidth(kArial10, "\xC0\xAF"), 2 * replacement);                    // overlong "/"
}

TEST(LineMetrics, AreTheWindowsCellOfTheFont) {
    const rt::LineMetrics m = rt::lineMetrics(kArial10);
    EXPECT_DOUBLE_EQ(m.ascent, arialPoints(1854));
    EXPECT_DOUBLE_EQ(m.descent, arialPoints(434));
    EXPECT_DOUBLE_EQ(m.lineHeight, m.ascent + m.descent);
    EXPECT_DOUBLE_EQ(rt::lineMetrics(Font{"Arial", 20}).lineHeight, 2 * m.lineHeight);
}

TEST(Units, DialogUnitsComeFromTheWindowFont) {
    for (const Font& font : {Font{"MS Sans Serif", 8}, Font{"Segoe UI", 9}, kArial10}) {
        EXPECT_DOUBLE_EQ(rt::dialogUnitsX(font, rt::averageCharWidth(font)), 4.0) << font.name;
        EXPECT_DOUBLE_EQ(rt::dialogUnitsY(font, rt::lineMetrics(font).lineHeight), 8.0) << font.name;
    }
    // The same text takes fewer units of a larger window font.
    const double text = textWidth(kArial10, "Vendor Name");
    EXPECT_LT(rt::dialogUnitsX(Font{"Arial", 12}, text), rt::dialogUnitsX(kArial10, text));
}

TEST(Units, AverageCharWidthIsTheMeanOfTheLetters) {
    double letters = 0;
    for (char c = 'A'; c <= 'Z'; ++c)
        letters += textWidth(kArial10, std::string(1, c)) + textWidth(kArial10, std::string(1, char(c - 'A' + 'a')));
    EXPECT_NEAR(rt::averageCharWidth(kArial10), letters / 52, 1e-9);
}

TEST(Units, ThousandthsOfAnInch) {
    EXPECT_DOUBLE_EQ(rt::thousandths(72), 1000);
    EXPECT_DOUBLE_EQ(rt::thousandths(9), 125);
}

TEST(FaceFiles, AMissingOrBrokenFileIsAClearError) {
    vlmtest::TempDir dir;
    const std::string missing = dir.file("NoSuchFont.ttf");
    const std::string broken = dir.file("Broken.ttf");
    std::ofstream(broken) << "not a font at all";
    for (const std::string& file : {missing, broken}) {
        try {
            rt::faceMetrics(file);
            ADD_FAILURE() << file << " was read";
        } catch (const rt::FontError& e) {
            EXPECT_NE(std::string(e.what()).find(file), std::string::npos) << e.what();
        }
    }
}

TEST(FaceFiles, ThreadsMeasureTogether) {
    const std::vector<Font> fonts{kArial10, {"Arial Narrow", 10, true}, {"Times New Roman", 11, false, true},
                                  {"Courier New", 9}, {"Segoe UI", 9, true, true}};
    const std::string text = "\u0141\u00F3d\u017A Supply 1,234.56";
    std::vector<std::vector<double>> seen(8);
    std::vector<std::thread> threads;
    for (auto& widths : seen)
        threads.emplace_back([&] {
            for (const Font& f : fonts) widths.push_back(textWidth(f, text));
        });
    for (auto& t : threads) t.join();
    for (const auto& widths : seen) EXPECT_EQ(widths, seen.front());
}

}  // namespace
