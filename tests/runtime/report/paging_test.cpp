// Bands into pages: page breaks by band height, the header and footer of
// every page, bands side by side, page-break bands, and run-time changes.

#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "runtime/report/draw_font.h"
#include "runtime/report/report_fixture.h"

namespace {

using vlmtest::itemsOf;
using vlmtest::layoutWith;
using vlmtest::pagesOf;
using vlmtest::shows;
using vlmtest::textRun;

int ascent() {
    static const int a = rt::DrawFont(rt::ReportFont{"Courier", 7.2, rt::kRegular, rt::kBlack}).ascent();
    return a;
}

// A report whose area (8000 high) holds `perPage` bands of LINE, with a page
// header and footer.
rt::ReportLayout listing(int lineHeight, long& row) {
    rt::ReportLayout layout = layoutWith({
        {.name = "LINE", .height = lineHeight, .controls = {rt::field(row, "n_4").at(0, 0)}},
        {.name = "BREAK", .height = 100, .pageBreakAfter = true},
        {.name = "TALL", .height = 9000, .controls = {rt::caption("tall")}},
    });
    layout.header = rt::ReportBand{
        .name = "HEADER", .x = 1000, .y = 500, .height = 900, .controls = {rt::caption("Heading").at(0, 0)}};
    layout.footer = rt::ReportBand{.name = "FOOTER",
                                   .x = 1000,
                                   .y = 10200,
                                   .height = 300,
                                   .controls = {rt::caption("Page:").at(0, 0), rt::pageNumber("n3").at(400, 0)}};
    return layout;
}

struct BreakCase {
    const char* name;
    int lineHeight;
    int lines;
    std::vector<int> perPage;
};

const BreakCase kBreakCases[] = {
    {"bands_that_fill_the_area_exactly_stay_on_the_page", 2000, 4, {4}},
    {"the_band_that_does_not_fit_starts_a_new_page", 2000, 5, {4, 1}},
    {"uneven_heights", 3000, 7, {2, 2, 2, 1}},
};

class ReportPageBreakTest : public ::testing::TestWithParam<BreakCase> {};

TEST_P(ReportPageBreakTest, EveryPageHasItsHeaderAndFooter) {
    long row = 0;
    rt::Report report(listing(GetParam().lineHeight, row));
    for (row = 1; row <= GetParam().lines; ++row) report.print("LINE");
    const auto pages = pagesOf(report);
    ASSERT_EQ(pages.size(), GetParam().perPage.size());
    long first = 1;
    for (std::size_t p = 0; p < pages.size(); ++p) {
        const auto texts = itemsOf<rt::PageText>(pages[p]);
        ASSERT_EQ(texts.size(), 3u + GetParam().perPage[p]);
        EXPECT_EQ(texts.front().text, "Heading");
        EXPECT_EQ(texts.front().y, 500 + ascent());
        // The rows of the page, top down from the area's top.
        for (int k = 0; k < GetParam().perPage[p]; ++k) {
            EXPECT_EQ(texts[1 + k].text, rt::FORMAT(first + k, "n_4"));
            EXPECT_EQ(texts[1 + k].y, 2000 + k * GetParam().lineHeight + ascent());
        }
        first += GetParam().perPage[p];
        EXPECT_EQ(texts[texts.size() - 2].text, "Page:");
        EXPECT_EQ(texts.back().text, rt::FORMAT(static_cast<long>(p + 1), "n3"));
        EXPECT_EQ(texts.back().y, 10200 + ascent());
    }
}

INSTANTIATE_TEST_SUITE_P(Report, ReportPageBreakTest, ::testing::ValuesIn(kBreakCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ReportPaging, APageBreakBandEndsThePageAndNoEmptyPageFollows) {
    long row = 1;
    rt::Report report(listing(200, row));
    report.print("LINE");
    report.print("BREAK");
    EXPECT_EQ(report.pagesWritten(), 1);
    report.print("LINE");
    report.print("BREAK");
    EXPECT_EQ(pagesOf(report).size(), 2u);
}

TEST(ReportPaging, ABandTallerThanTheAreaPrintsOnAPageOfItsOwn) {
    long row = 1;
    rt::Report report(listing(200, row));
    report.print("LINE");
    report.print("TALL");
    report.print("LINE");
    const auto pages = pagesOf(report);
    ASSERT_EQ(pages.size(), 3u);
    EXPECT_EQ(textRun(pages[1], "tall").y, 2000 + ascent());
}

TEST(ReportPaging, NothingPrintedMeansNoPage) {
    long row = 1;
    rt::Report report(listing(200, row));
    report.endPage();
    report.endPage();
    EXPECT_EQ(report.pagesWritten(), 0);
    EXPECT_EQ(report.pageQueue().records(), 0u);
}

// Labels: three across a row, ten rows to the page.
rt::ReportLayout labels(long& n) {
    return layoutWith({
        {.name = "LABEL", .width = 2000, .height = 800, .across = true, .controls = {rt::field(n, "n_3").at(100, 100)}},
        {.name = "WIDE", .height = 200, .controls = {rt::caption("wide")}},
    });
}

TEST(ReportPaging, BandsAcrossFillRowsThenPages) {
    long n = 0;
    rt::Report report(labels(n));
    for (n = 1; n <= 31; ++n) report.print("LABEL");
    const auto pages = pagesOf(report);
    ASSERT_EQ(pages.size(), 2u);
    const auto first = itemsOf<rt::PageText>(pages[0]);
    ASSERT_EQ(first.size(), 30u);
    for (int k = 0; k < 30; ++k) {
        EXPECT_EQ(first[k].text, rt::FORMAT(k + 1, "n_3"));
        EXPECT_EQ(first[k].x, 1000 + (k % 3) * 2000 + 100);
        EXPECT_EQ(first[k].y, 2000 + (k / 3) * 800 + 100 + ascent());
    }
    const auto second = itemsOf<rt::PageText>(pages[1]);
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(second[0].y, 2000 + 100 + ascent());
}

TEST(ReportPaging, ABandDownTheAreaClosesARowOfBandsAcross) {
    long n = 1;
    rt::Report report(labels(n));
    report.print("LABEL");
    report.print("LABEL");
    report.print("WIDE");
    report.print("LABEL");
    const auto page = pagesOf(report).front();
    EXPECT_EQ(textRun(page, "wide").y, 2000 + 800 + ascent());
    const auto texts = itemsOf<rt::PageText>(page);
    ASSERT_EQ(texts.size(), 4u);
    EXPECT_EQ(texts[3].y, 2000 + 1000 + 100 + ascent());
    EXPECT_EQ(texts[3].x, texts[0].x);
}

// A fixed heading at (500, 600) on the page above the area, printed
// between body bands and again with another value: the body goes on as if it
// were not there, and the page shows the heading once, as last printed.
TEST(ReportPaging, AFixedBandPrintsAtItsPlaceAndLeavesTheBodyWhereItWas) {
    long row = 1;
    std::string heading = "first";
    rt::ReportLayout layout = listing(2000, row);
    layout.header.reset();
    layout.bands.push_back({.name = "HEADING",
                            .x = 500,
                            .y = 600,
                            .width = 5000,
                            .height = 300,
                            .fixed = true,
                            .controls = {rt::field([&heading] { return heading; }).at(100, 0)}});
    rt::Report report(std::move(layout));
    report.print("HEADING");  // opens the page
    report.print("LINE");
    heading = "second";
    report.print("HEADING");
    for (row = 2; row <= 5; ++row) report.print("LINE");  // the fifth starts page 2
    report.print("HEADING");
    report.print("BREAK");
    report.print("HEADING");  // alone on page 3
    const auto pages = pagesOf(report);
    ASSERT_EQ(pages.size(), 3u);
    for (const rt::PageDrawing& page : pages) {
        EXPECT_FALSE(shows(page, "first"));
        const auto texts = itemsOf<rt::PageText>(page);
        EXPECT_EQ(std::count_if(texts.begin(), texts.end(), [](const auto& t) { return t.text == "second"; }), 1);
        EXPECT_EQ(textRun(page, "second").x, 600);
        EXPECT_EQ(textRun(page, "second").y, 600 + ascent());
    }
    for (long k = 1; k <= 4; ++k) EXPECT_EQ(textRun(pages[0], rt::FORMAT(k, "n_4")).y, 2000 + (k - 1) * 2000 + ascent());
    EXPECT_EQ(textRun(pages[1], rt::FORMAT(5L, "n_4")).y, 2000 + ascent());
    // Landscape leaves a fixed band where it stands.
    rt::ReportLayout turned = listing(2000, row);
    turned.bands.push_back({.name = "HEADING", .x = 750, .y = 500, .width = 7250, .fixed = true});
    rt::turnLandscape(turned);
    EXPECT_EQ(turned.bands.back().x, 750);
    EXPECT_EQ(turned.bands.back().width, 9425);
}

// ---- run-time changes ---------------------------------------------------

rt::ReportLayout changeable(rt::Decimal& amount) {
    return layoutWith({
        {.name = "B",
         .height = 300,
         .controls = {rt::field(amount, "n-10.2").at(100, 0).named("Amount"),
                      rt::caption("note").at(3000, 0).named("Note")}},
        {.name = "C", .controls = {rt::caption("c")}},
    });
}

TEST(ReportRunTimeChanges, MoveWidenRepictureAndReheight) {
    rt::Decimal amount = rt::Decimal::fromText("1234.5");
    rt::Report report(changeable(amount));
    report.setPosition("Note", 4000, 100);
    report.setPicture("Amount", "n$-12.2");
    report.setWidth("Amount", 900);
    report.setBandHeight("B", 1000);
    report.print("B");
    report.print("C");
    const auto page = pagesOf(report).front();
    const rt::PageText note = textRun(page, "note");
    EXPECT_EQ(note.x, 1000 + 4000);
    EXPECT_EQ(note.y, 2000 + 100 + ascent());
    const rt::PageText value = textRun(page, rt::FORMAT(amount, "n$-12.2"));
    ASSERT_TRUE(value.clip);
    EXPECT_EQ(value.clip->width, 900);
    EXPECT_EQ(textRun(page, "c").y, 2000 + 1000 + ascent());
    EXPECT_EQ(report.control("Note").box, (rt::ReportBox{4000, 100, 0, 0}));
    EXPECT_EQ(report.band("B").height, 1000);
}

TEST(ReportRunTimeChanges, BandBackgroundsShadeEachPrintAsSet) {
    rt::Decimal amount;
    rt::Report report(changeable(amount));
    const rt::Colour bar = rt::rgb(0xDD, 0xE6, 0xF0);
    for (int k = 1; k <= 4; ++k) {
        report.setBackground("B", k <= 3 ? bar : rt::kNoColour);
        report.print("B");
    }
    const auto rects = itemsOf<rt::PageRect>(pagesOf(report).front());
    ASSERT_EQ(rects.size(), 3u);
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(rects[k], (rt::PageRect{{1000, 2000 + 300 * k, 6000, 300}, 0, rt::kNoColour, bar}));
}

TEST(ReportRunTimeChanges, JobSettingsAreKept) {
    rt::Decimal amount;
    rt::Report report(changeable(amount));
    report.setTitle("PrintAPCkRegister");
    report.setCopies(3);
    report.setCollate(true);
    EXPECT_EQ(report.layout().title, "PrintAPCkRegister");
    EXPECT_EQ(report.layout().copies, 3);
    EXPECT_TRUE(report.layout().collate);
}

TEST(ReportRunTimeChanges, UnknownNamesAreRefused) {
    rt::Decimal amount;
    rt::Report report(changeable(amount));
    EXPECT_THROW(report.hide("Nothing"), rt::ReportError);
    EXPECT_THROW(report.setWidth("Nothing", 1), rt::ReportError);
    EXPECT_THROW(report.setBackground("NOBAND", 0), rt::ReportError);
    EXPECT_THROW(report.print("NOBAND"), rt::ReportError);
    EXPECT_THROW(report.setPicture("Amount", "x9"), rt::PictureError);
}

TEST(ReportStructure, NamesMustBeUniqueAndGroupsMustExist) {
    EXPECT_THROW(rt::Report(layoutWith({{.name = "A"}, {.name = "A"}})), rt::ReportError);
    EXPECT_THROW(rt::Report(layoutWith({{.name = "A", .controls = {rt::caption("1").named("X")}},
                                        {.name = "B", .controls = {rt::caption("2").named("X")}}})),
                 rt::ReportError);
    EXPECT_THROW(rt::Report(layoutWith({{.name = "A", .controls = {rt::caption("1").inGroup("G")}}})), rt::ReportError);
    EXPECT_THROW(rt::Report(layoutWith(
                     {{.name = "A", .controls = {rt::caption("g").named("G"), rt::caption("1").inGroup("G")}}})),
                 rt::ReportError);
}

TEST(ReportStructure, TheHeaderIsNotADetailBand) {
    long row = 1;
    rt::Report report(listing(200, row));
    EXPECT_THROW(report.print("HEADER"), rt::ReportError);
    EXPECT_NO_THROW(report.setBackground("HEADER", rt::rgb(1, 1, 1)));
}

}  // namespace
