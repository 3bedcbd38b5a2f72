// How one band's controls land on the page: alignment, pictures, clipping,
// negative positions, hidden controls and groups, closing-up lines, growing
// text boxes, and the other kinds of control.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "runtime/picture.h"
#include "runtime/report/clipped_texts.h"
#include "runtime/report/draw_font.h"
#include "runtime/report/micr.h"
#include "runtime/report/report_fixture.h"

namespace {

using vlmtest::itemsOf;
using vlmtest::layoutWith;
using vlmtest::printed;
using vlmtest::shows;
using vlmtest::textRun;

const rt::DrawFont& courier() {
    static const rt::DrawFont font(rt::ReportFont{"Courier", 7.2, rt::kRegular, rt::kBlack});
    return font;
}

// The print area starts at (1000, 2000); a control at (x, y) in the first
// band prints its text's baseline at (1000 + x, 2000 + y + ascent).
int pageX(int x) { return 1000 + x; }
int baseline(int y) { return 2000 + y + courier().ascent(); }

// A value for a control that is not a variable.
template <class T>
auto constant(T v) {
    return [v] { return v; };
}

struct AlignCase {
    const char* name;
    rt::ReportControl control;
    std::string shown;
    int x;
};

// Courier characters are 60 wide; the box is 1200 wide from x 1000.
const AlignCase kAlignCases[] = {
    {"left_keeps_the_pictures_leading_blanks", rt::field(constant(12.5), "n7.2").at(1000, 0, 1200), "  12.50", 1000},
    {"right", rt::field(constant(12.5), "n7.2").at(1000, 0, 1200).right(), "12.50", 1000 + 1200 - 300},
    {"center", rt::field(constant(12.5), "n7.2").at(1000, 0, 1200).center(), "12.50", 1000 + 450},
    {"decimal_point_at_the_offset", rt::field(constant(12.5), "n7.2").at(1000, 0, 1200).decimal(180), "12.50",
     1000 + 1200 - 180 - 120},
    {"decimal_without_a_point_ends_at_the_offset", rt::caption("125").at(1000, 0, 1200).decimal(120), "125",
     1000 + 1200 - 120 - 180},
    {"right_in_the_pictures_width_when_no_width_is_given", rt::field(constant(12.5), "n9.2").at(1000, 0).right(),
     "12.50", 1000 + 9 * 60 - 300},
    {"text_pictures_drop_trailing_blanks", rt::field(constant(std::string("abc")), "s10").at(1000, 0), "abc", 1000},
    {"centred_text_drops_blanks_both_sides", rt::caption("  ab  ").at(1000, 0, 1200).center(), "ab", 1000 + 540},
};

class ReportAlignTest : public ::testing::TestWithParam<AlignCase> {};

TEST_P(ReportAlignTest, PlacesTheTextInItsBox) {
    rt::Report report(layoutWith({{.name = "B", .height = 300, .controls = {GetParam().control}}}));
    const rt::PageText t = textRun(printed(report, {"B"}), GetParam().shown);
    EXPECT_EQ(t.x, pageX(GetParam().x));
    EXPECT_EQ(t.y, baseline(0));
}

INSTANTIATE_TEST_SUITE_P(Report, ReportAlignTest, ::testing::ValuesIn(kAlignCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ReportBandLayout, ValuesAreReadWhenTheBandPrints) {
    rt::Text<20> name = "first";
    rt::Decimal amount = rt::Decimal::fromText("-1234.5");
    rt::Report report(
        layoutWith({{.name = "B",
                     .height = 200,
                     .controls = {rt::field(name, "s20").at(0, 0), rt::field(amount, "n$-12.2").at(2000, 0),
                                  rt::field([&] { return name.str() + "!"; }).at(4000, 0)}}}));
    report.print("B");
    name = "second";
    amount = rt::Decimal::fromText("7");
    const rt::PageDrawing page = printed(report, {"B"});
    for (const std::string& text :
         {std::string("first"), rt::FORMAT(rt::Decimal::fromText("-1234.5"), "n$-12.2"), std::string("first!"),
          std::string("second"), rt::FORMAT(rt::Decimal::fromText("7"), "n$-12.2"), std::string("second!")})
        EXPECT_TRUE(shows(page, text)) << text;
}

TEST(ReportBandLayout, TextIsClippedToAGivenWidthOnly) {
    rt::Report report(
        layoutWith({{.name = "B",
                     .height = 300,
                     .controls = {rt::caption("box").at(100, 50, 200, 100), rt::caption("free").at(100, 150)}}}));
    const rt::PageDrawing page = printed(report, {"B"});
    const rt::PageText boxed = textRun(page, "box");
    ASSERT_TRUE(boxed.clip);
    EXPECT_EQ(*boxed.clip, (rt::ReportBox{pageX(100), 2050, 200, courier().lineHeight()}));
    EXPECT_FALSE(textRun(page, "free").clip);
}

// A text wider than its box keeps only the characters that stand wholly
// inside it: the page file, and so the PDF, holds no letter the box hides.
// Courier's letters are 60 wide here: a 200-wide box holds three.
TEST(ReportBandLayout, AClippedTextKeepsOnlyTheCharactersInsideItsBox) {
    ASSERT_EQ(courier().advances("abc"), (std::vector<int>{60, 60, 60}));
    rt::Report report(layoutWith({{.name = "B",
                                   .height = 300,
                                   .controls = {rt::caption("waiver70004").at(100, 0, 200, 100),
                                                rt::caption("12345678").at(400, 100, 200, 100).right(),
                                                rt::caption("\u00e9\u00e8\u00ea\u00eb\u00e0").at(700, 200, 200, 100),
                                                rt::caption("w").at(1000, 0, 50, 100)}}}));
    const rt::PageDrawing page = printed(report, {"B"});
    const rt::PageText left = textRun(page, "wai");
    EXPECT_EQ(left.x, pageX(100));
    EXPECT_EQ(left.advances.size(), 3u);
    // Right-aligned, the first characters stand left of the box.
    const rt::PageText right = textRun(page, "678");
    EXPECT_EQ(right.x, pageX(400 + 200 - 180));
    EXPECT_EQ(right.advances.size(), 3u);
    // Cut by characters, never inside one.
    EXPECT_EQ(textRun(page, "\u00e9\u00e8\u00ea").advances.size(), 3u);
    // A box narrower than one letter prints nothing.
    EXPECT_EQ(itemsOf<rt::PageText>(page).size(), 3u);
}

// The watch of clipped texts hears of each text printed in a box of its own
// width, whole or cut, with its control; a caption is told from a field by
// isFixedText. A text without a width is never clipped, so never told.
TEST(ReportBandLayout, AWatchHearsOfEveryClippedTextAndWhatItKept) {
    struct Heard {
        std::string text, kept, use;
        bool fixed;
        bool operator==(const Heard&) const = default;
    };
    std::vector<Heard> heard;
    const rt::ClippedTextWatch before = rt::watchClippedTexts([&heard](const rt::ClippedText& t) {
        heard.push_back({std::string(t.text), std::string(t.kept), t.control.use, rt::isFixedText(t.control)});
    });
    rt::Report report(layoutWith({{.name = "B",
                                   .height = 300,
                                   .controls = {rt::caption("Heading").at(0, 0, 200).right().named("Cut"),
                                                rt::caption("OK").at(300, 0, 200).named("Whole"),
                                                rt::field(constant(std::string("value"))).at(600, 0, 200).named("Data"),
                                                rt::caption("Unboxed heading").at(900, 0).named("Free")}}}));
    report.print("B");
    report.endPage();
    EXPECT_TRUE(rt::watchClippedTexts(before)) << "the watch set here, handed back";
    EXPECT_FALSE(before) << "no watch was set before";
    const std::vector<Heard> expected{{"Heading", "ing", "Cut", true}, {"OK", "OK", "Whole", true},
                                      {"value", "val", "Data", false}};
    EXPECT_EQ(heard, expected);
}

TEST(ReportBandLayout, NegativePositionsPrintAboveAndLeftOfTheBand) {
    rt::Report report(layoutWith(
        {{.name = "A", .height = 500}, {.name = "B", .height = 500, .controls = {rt::caption("up").at(-300, -188)}}}));
    const rt::PageText t = textRun(printed(report, {"A", "B"}), "up");
    EXPECT_EQ(t.x, pageX(-300));
    EXPECT_EQ(t.y, baseline(500 - 188));
}

TEST(ReportBandLayout, HiddenControlsAndGroupsDoNotPrint) {
    rt::Report report(layoutWith(
        {{.name = "B",
          .height = 300,
          .controls = {rt::group("G").hide(), rt::caption("member").at(0, 0).inGroup("G"),
                       rt::caption("alone").at(0, 100).named("Alone").hide(), rt::caption("always").at(0, 200)}}}));
    report.print("B");
    report.unhide("G");
    report.print("B");
    report.unhide("Alone");
    report.hide("G");
    const auto pages = vlmtest::pagesOf(report);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(itemsOf<rt::PageText>(pages[0]).size(), 3u);  // always; member, always
    report.print("B");
    const auto more = vlmtest::pagesOf(report);
    ASSERT_EQ(more.size(), 2u);
    EXPECT_TRUE(shows(more[1], "alone"));
    EXPECT_FALSE(shows(more[1], "member"));
}

// Label lines: a blank line that closes up is left out and the lines below
// it (in the same column) move up by its height.
TEST(ReportBandLayout, BlankClosingUpLinesMakeRoom) {
    rt::Text<20> a = "first", b, c = "third", side;
    rt::Report report(
        layoutWith({{.name = "L",
                     .height = 1000,
                     .minHeight = 600,
                     .controls = {rt::field(a).at(0, 0, 0, 155).closeUp(), rt::field(b).at(0, 155, 0, 155).closeUp(),
                                  rt::field(c).at(0, 310, 0, 155), rt::caption("side").at(3000, 310, 0, 155),
                                  rt::field(side).at(3000, 0, 0, 155).closeUp(), rt::caption("next").at(3000, 400)}},
                    {.name = "AFTER", .height = 100, .controls = {rt::caption("after").at(0, 0)}}}));
    const rt::PageDrawing page = printed(report, {"L", "AFTER"});
    EXPECT_EQ(textRun(page, "third").y, baseline(155));
    EXPECT_EQ(textRun(page, "side").y, baseline(310 - 155));  // only its own column's blank moved it
    EXPECT_EQ(textRun(page, "next").y, baseline(400 - 155));
    // Two lines of 155 closed up: 1000 - 310 = 690, above the least height.
    EXPECT_EQ(textRun(page, "after").y, baseline(690));
}

TEST(ReportBandLayout, ClosedUpBandsKeepTheirLeastHeight) {
    rt::Text<20> blank;
    rt::Report report(layoutWith(
        {{.name = "L", .height = 1000, .minHeight = 1000, .controls = {rt::field(blank).at(0, 0, 0, 155).closeUp()}},
         {.name = "AFTER", .height = 100, .controls = {rt::caption("after").at(0, 0)}}}));
    EXPECT_EQ(textRun(printed(report, {"L", "AFTER"}), "after").y, baseline(1000));
}

TEST(ReportBandLayout, BlankLinesThatDoNotCloseUpKeepTheirPlace) {
    rt::Text<20> blank;
    rt::Report report(layoutWith({{.name = "L",
                                   .height = 600,
                                   .controls = {rt::field(blank).at(0, 0, 0, 155), rt::caption("below").at(0, 155)}}}));
    EXPECT_EQ(textRun(printed(report, {"L"}), "below").y, baseline(155));
}

const std::string kLongText =
    "Deliveries to the Kenosha yard only. Invoices must quote the purchase order number and the job.";

TEST(ReportBandLayout, AGrowingTextBoxPushesWhatIsBelowItDown) {
    rt::Report report(layoutWith({{.name = "B",
                                   .height = 400,
                                   .controls = {rt::textBox(kLongText).at(0, 0, 1800, 113).grow(),
                                                rt::caption("under").at(0, 200), rt::caption("beside").at(3000, 200)}},
                                  {.name = "AFTER", .height = 100, .controls = {rt::caption("after").at(0, 0)}}}));
    const rt::PageDrawing page = printed(report, {"B", "AFTER"});
    const auto lines = itemsOf<rt::PageText>(page);
    // 30 characters to a line: four lines, one below the other.
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines[0].text, "Deliveries to the Kenosha yard");
    for (int k = 0; k < 4; ++k) EXPECT_EQ(lines[k].y, baseline(k * courier().lineHeight()));
    const int growth = 4 * courier().lineHeight() - 113;
    EXPECT_EQ(textRun(page, "under").y, baseline(200 + growth));
    EXPECT_EQ(textRun(page, "beside").y, baseline(200));
    EXPECT_EQ(textRun(page, "after").y, baseline(400 + growth));
}

TEST(ReportBandLayout, AFixedTextBoxShowsTheLinesThatFit) {
    rt::Report report(
        layoutWith({{.name = "B",
                     .height = 400,
                     .controls = {rt::textBox(kLongText).at(0, 0, 1800, 2 * courier().lineHeight() + 5)}}}));
    EXPECT_EQ(itemsOf<rt::PageText>(printed(report, {"B"})).size(), 2u);
}

// A one-line text shows a TAB or line break as a blank; a text box breaks
// its lines at line breaks and shows a TAB as a blank. (Other controls are
// shown as replacement characters by the PDF.)
TEST(ReportBandLayout, ControlCharactersPrintAsBlanks) {
    rt::Report report(layoutWith({{.name = "B",
                                   .height = 800,
                                   .controls = {rt::caption("Acme\tSupply\r\nCo.").at(0, 0, 3000),
                                                rt::textBox("Dock\tB\r\nGate 2").at(0, 200, 3000, 0)}}}));
    std::vector<std::string> texts;
    for (const rt::PageText& t : itemsOf<rt::PageText>(printed(report, {"B"}))) texts.push_back(t.text);
    EXPECT_EQ(texts, (std::vector<std::string>{"Acme Supply  Co.", "Dock B", "Gate 2"}));
}

TEST(ReportBandLayout, ABandWithoutHeightIsAsTallAsItsControls) {
    rt::Report report(layoutWith({{.name = "SPACE", .controls = {rt::caption("              ")}},
                                  {.name = "AFTER", .height = 100, .controls = {rt::caption("after")}}}));
    EXPECT_EQ(textRun(printed(report, {"SPACE", "AFTER"}), "after").y, baseline(courier().lineHeight()));
}

TEST(ReportBandLayout, FontsComeFromTheControlTheBandAndTheReport) {
    rt::Report report(layoutWith(
        {{.name = "B",
          .height = 400,
          .font = {"Arial", 0, rt::kBold, std::nullopt},
          .controls = {rt::caption("band").at(0, 0), rt::caption("own").at(0, 200).size(12).colour(rt::rgb(9, 8, 7)),
                       rt::caption("styled").at(2000, 0).face("Times New Roman", 0, rt::kItalic | rt::kUnderline)}}}));
    const rt::PageDrawing page = printed(report, {"B"});
    EXPECT_EQ(textRun(page, "band").font, (rt::PageFont{"Liberation Sans", 100, true, false, false}));
    EXPECT_EQ(textRun(page, "own").font, (rt::PageFont{"Liberation Sans", 167, true, false, false}));
    EXPECT_EQ(textRun(page, "own").colour, rt::rgb(9, 8, 7));
    EXPECT_EQ(textRun(page, "styled").font, (rt::PageFont{"Liberation Serif", 100, false, true, true}));
}

TEST(ReportBandLayout, AdvancesAddUpToTheTextsWidth) {
    rt::Report report(
        layoutWith({{.name = "B", .height = 300, .controls = {rt::caption("W\u0141i").face("Arial", 10)}}}));
    const rt::PageText t = textRun(printed(report, {"B"}), "W\u0141i");
    ASSERT_EQ(t.advances.size(), 3u);
    const rt::DrawFont arial(rt::ReportFont{"Arial", 10, rt::kRegular, rt::kBlack});
    EXPECT_EQ(t.advances[0] + t.advances[1] + t.advances[2], arial.width("W\u0141i"));
}

TEST(ReportBandLayout, LinesBoxesCheckBoxesAndImages) {
    int on = 1, off = 0;
    auto pixels = std::make_shared<rt::ReportBitmap>(rt::ReportBitmap{1, 1, {1, 2, 3}});
    rt::Report report(
        layoutWith({{.name = "B",
                     .height = 1000,
                     .controls = {rt::line(10).at(0, 10, 500, 0), rt::line(0).at(0, 20, 500, 0),
                                  rt::box().at(0, 100, 300, 200).border(6).filled(rt::rgb(0xE9, 0xE9, 0xE9)),
                                  rt::box().at(400, 100, 300, 200).filled(rt::kBlack),
                                  rt::checkBox(on, "Yes").at(0, 400, 170, 170),
                                  rt::checkBox(off).at(400, 400, 170, 170), rt::image(pixels).at(0, 700, 300, 100)}}}));
    const rt::PageDrawing page = printed(report, {"B"});
    const auto lines = itemsOf<rt::PageLine>(page);
    ASSERT_EQ(lines.size(), 3u);  // the rule (a pen of 0 draws nothing) and the check mark's two strokes
    EXPECT_EQ(lines[0], (rt::PageLine{1000, 2010, 1500, 2010, 10, rt::kBlack}));
    const auto rects = itemsOf<rt::PageRect>(page);
    ASSERT_EQ(rects.size(), 4u);
    EXPECT_EQ(rects[0], (rt::PageRect{{1000, 2100, 300, 200}, 6, rt::kBlack, rt::rgb(0xE9, 0xE9, 0xE9)}));
    EXPECT_EQ(rects[1], (rt::PageRect{{1400, 2100, 300, 200}, 0, rt::kNoColour, rt::kBlack}));
    EXPECT_EQ(rects[2].box, (rt::ReportBox{1000, 2400, 170, 170}));
    EXPECT_EQ(rects[3].box, (rt::ReportBox{1400, 2400, 170, 170}));
    EXPECT_TRUE(shows(page, "Yes"));
    const auto images = itemsOf<rt::PageBitmap>(page);
    ASSERT_EQ(images.size(), 1u);
    EXPECT_EQ(images[0].box, (rt::ReportBox{1000, 2700, 300, 100}));
    EXPECT_EQ(images[0].bitmap.rgb, pixels->rgb);
}

TEST(ReportBandLayout, TheMicrFontIsDrawnAsGlyphs) {
    rt::Report report(
        layoutWith({{.name = "B",
                     .height = 300,
                     .controls = {rt::caption("C1234C A5A").at(0, 0, 6479, 219).face("Brintell MICR", 12)}}}));
    const rt::PageDrawing page = printed(report, {"B"});
    EXPECT_TRUE(itemsOf<rt::PageText>(page).empty());
    EXPECT_EQ(itemsOf<rt::PagePolygon>(page).size(), rt::micrGlyphs("C1234C A5A", 0, 0, 12, 0).size());
}

TEST(ReportBandLayout, APictureThatDoesNotParseIsRefusedAtOnce) {
    EXPECT_THROW(rt::caption("x").withPicture("q7"), rt::PictureError);
}

}  // namespace
