// Turning a report to landscape: the paper, the print area, the footer, and
// every position and width times 1.3.

#include <gtest/gtest.h>

#include "runtime/report/report_fixture.h"

namespace {

rt::ReportLayout registerLayout() {
    rt::ReportLayout layout;
    layout.area = {500, 1500, 7500, 8063};
    layout.header = rt::ReportBand{.name = "HEADER",
                                   .x = 500,
                                   .y = 500,
                                   .width = 7500,
                                   .height = 1031,
                                   .controls = {rt::caption("Check#").at(10, 833), rt::line(6).at(2937, 979, 1521, 0)}};
    layout.footer = rt::ReportBand{.name = "FOOTER",
                                   .x = 500,
                                   .y = 9625,
                                   .width = 7500,
                                   .height = 1125,
                                   .controls = {rt::pageNumber().at(3854, 656)}};
    layout.bands = {{.name = "CHECKDETAIL",
                     .x = 0,
                     .width = 7500,
                     .height = 200,
                     .controls = {rt::caption("a").at(2677, 0, 800), rt::caption("b").at(-7, 0, 10),
                                  rt::caption("c").at(1115, 0, 11)}}};
    return layout;
}

TEST(ReportLandscape, ThePaperTurnsAndTheAreaBecomesWiderAndShorter) {
    rt::ReportLayout layout = registerLayout();
    rt::turnLandscape(layout);
    EXPECT_TRUE(layout.landscape);
    EXPECT_EQ(layout.area, (rt::ReportBox{500, 1500, 10000, 5563}));
    EXPECT_EQ(layout.footer->y, 9625 - 2500);
}

struct Scaled {
    const char* what;
    int before;
    int after;
};

// Positions and widths above 10 times 1.3, rounded half away from zero.
TEST(ReportLandscape, PositionsAndWidthsAreMultipliedByOnePointThree) {
    rt::ReportLayout layout = registerLayout();
    rt::turnLandscape(layout);
    const rt::ReportBand& detail = layout.bands[0];
    const Scaled cases[] = {
        {"control x", 2677, detail.controls[0].box.x},  // 3480.1
        {"control width", 800, detail.controls[0].box.width},
        {"negative x", -7, detail.controls[1].box.x},  // -9.1
        {"width of 10 stays", 10, detail.controls[1].box.width},
        {"width of 11 grows", 11, detail.controls[2].box.width},  // 14.3
        {"band width", 7500, detail.width},
        {"footer x", 500, layout.footer->x},
        {"footer control x", 3854, layout.footer->controls[0].box.x},        // 5010.2
        {"header control x", 2937, layout.header->controls[1].box.x},        // 3818.1
        {"header rule length", 1521, layout.header->controls[1].box.width},  // 1977.3
        {"header band width", 7500, layout.header->width},
    };
    const int expected[] = {3480, 1040, -9, 10, 14, 9750, 650, 5010, 3818, 1977, 9750};
    for (std::size_t k = 0; k < std::size(cases); ++k) EXPECT_EQ(cases[k].after, expected[k]) << cases[k].what;
    EXPECT_EQ(layout.header->x, 500) << "the page header keeps its own position";
    EXPECT_EQ(layout.header->y, 500);
    EXPECT_EQ(detail.controls[0].box.y, 0) << "vertical positions stay";
}

TEST(ReportLandscape, HalvesRoundAwayFromZero) {
    rt::ReportLayout layout = registerLayout();
    layout.bands[0].controls = {rt::caption("p").at(5, 0), rt::caption("n").at(-5, 0)};  // 6.5 and -6.5
    rt::turnLandscape(layout);
    EXPECT_EQ(layout.bands[0].controls[0].box.x, 7);
    EXPECT_EQ(layout.bands[0].controls[1].box.x, -7);
}

TEST(ReportLandscape, TurningTwiceTurnsOnce) {
    rt::ReportLayout once = registerLayout();
    rt::turnLandscape(once);
    rt::ReportLayout twice = once;
    rt::turnLandscape(twice);
    EXPECT_EQ(twice.area, once.area);
    EXPECT_EQ(twice.bands[0].controls[0].box, once.bands[0].controls[0].box);
}

TEST(ReportLandscape, PagesComeOutLongSideAcross) {
    rt::Report report(registerLayout());
    report.turnLandscape();
    report.print("CHECKDETAIL");
    const auto pages = vlmtest::pagesOf(report);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0].width, 11000);
    EXPECT_EQ(pages[0].height, 8500);
    EXPECT_EQ(vlmtest::textRun(pages[0], "a").x, 500 + 3480);
}

TEST(ReportLandscape, CustomPaperTurnsByItsOwnSides) {
    rt::ReportLayout layout = registerLayout();
    layout.paper = {8500, 14000};
    rt::turnLandscape(layout);
    EXPECT_EQ(layout.area.width, 7500 + 5500);
    EXPECT_EQ(layout.footer->y, 9625 - 5500);
}

}  // namespace
