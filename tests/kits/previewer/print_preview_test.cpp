// The previewer window: pages in order, Print with the copies chosen, the
// caller's extra buttons and the option bits.

#include "kits/previewer/print_preview.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "previewer_support.h"
#include "runtime/ui/scripted_user.h"
#include "runtime/window/window.h"

namespace {

using kits::previewer::ExtraButton;
using kits::previewer::PreviewOptions;
using kits::previewer::PRINTPREVIEW;

class Previewer : public ::testing::Test {
protected:
    void TearDown() override { EXPECT_TRUE(user.finished()) << user.pendingSteps(); }

    std::unique_ptr<previewertest::PagedReport> paged = previewertest::pagedReport({"first", "second", "third"});
    rt::Report& report = *paged->report;
    rt::ScriptedUser user;
    rt::ThreadUserPort port{user};
};

// What the window shows of the page in view.
std::string shown(rt::Window& w) {
    return w.control("?PageOf").text + (w.control("?Previous").disabled ? " first" : "") +
           (w.control("?Next").disabled ? " last" : "");
}

TEST_F(Previewer, ShowsThePagesInOrderAndClosingPrintsNothing) {
    ASSERT_EQ(report.pageQueue().records(), 3u);
    std::vector<std::string> pages;
    for (std::size_t i = 1; report.pageQueue().get(i); ++i) pages.push_back(report.pageQueue().FILENAME);
    user.window("Print Preview - Road Test")
        .inspect([&](rt::Window& w) {
            EXPECT_EQ(w.control("?Page").text, pages[0]);
            EXPECT_EQ(shown(w), "Page 1 of 3 first");
            EXPECT_TRUE(w.control("?Extra:1").hidden);
            EXPECT_FALSE(w.control("?Print").hidden);
        })
        .press("?Next")
        .press("?Next")
        .inspect([&](rt::Window& w) {
            EXPECT_EQ(w.control("?Page").text, pages[2]);
            EXPECT_EQ(shown(w), "Page 3 of 3 last");
        })
        .press("?Previous")
        .inspect([&](rt::Window& w) { EXPECT_EQ(shown(w), "Page 2 of 3"); })
        .press("?Close");
    EXPECT_EQ(PRINTPREVIEW(report.pageQueue(), report, {}), kits::previewer::kNotPrinted);
    EXPECT_EQ(report.layout().copies, 1);
}

TEST_F(Previewer, PrintAnswersPrintedWithTheCopiesAndPrinterChosen) {
    rt::forgetChosenPrinter();
    user.window("Print Preview").type("?Copies", "3").press("?Print").choosePrinter("Yard Laser");
    EXPECT_EQ(PRINTPREVIEW(report.pageQueue(), report, {.printer = "Accounting_Laser"}), kits::previewer::kPrinted);
    EXPECT_EQ(report.layout().copies, 3);
    EXPECT_NE(std::find(user.transcript().begin(), user.transcript().end(),
                        "printer set-up \"Print\" offering \"Accounting_Laser\""),
              user.transcript().end());
    EXPECT_EQ(rt::chosenPrinter(), "Yard Laser");
    rt::forgetChosenPrinter();
}

TEST_F(Previewer, APrinterDialogGivenUpLeavesThePagesInView) {
    user.window("Print Preview")
        .press("?Next")
        .press("?Print")
        .answerPrinter(false)
        .inspect([](rt::Window& w) { EXPECT_EQ(shown(w), "Page 2 of 3"); })
        .press("?Close");
    EXPECT_EQ(PRINTPREVIEW(report.pageQueue(), report, {}), kits::previewer::kNotPrinted);
}

TEST_F(Previewer, ExtraButtonsSetTheirFlagsAndStayOpen) {
    std::uint8_t email = 0, pdf = 0, exportFlag = 0;
    PreviewOptions options;
    options.buttons = {{"Email Report (pdf)", "eml.ico", &email},
                       {"Generate PDF File", "pdf.ico", &pdf},
                       {"Export This Report", "export.ico", &exportFlag}};
    user.window("Print Preview")
        .inspect([](rt::Window& w) {
            EXPECT_EQ(w.control("?Extra:1").text, "Email Report (pdf)");
            EXPECT_EQ(w.control("?Extra:2").icon, "pdf.ico");
            EXPECT_FALSE(w.control("?Extra:3").hidden);
        })
        .press("?Extra:1")
        .press("?Extra:3")
        .inspect([](rt::Window& w) {
            EXPECT_TRUE(w.control("?Extra:1").disabled);
            EXPECT_FALSE(w.control("?Extra:2").disabled);
        })
        .press("?Close");
    EXPECT_EQ(PRINTPREVIEW(report.pageQueue(), report, options), kits::previewer::kNotPrinted);
    EXPECT_EQ(email, 1);
    EXPECT_EQ(pdf, 0);
    EXPECT_EQ(exportFlag, 1);
}

TEST_F(Previewer, OptionBitsChooseTheZoomAndTakePrintingAway) {
    struct Case {
        int zoom;
        int options;
        const char* zoomShown;
        bool printHidden;
        int pageZoom;  // the page control's, for a port that draws the page
    };
    const Case cases[] = {
        {100, 0, "100%", false, 100},
        {100, kits::previewer::kZoomPageWidth, "Page Width", false, rt::Control::kPageWidth},
        {100, kits::previewer::kZoomWholePage, "Whole Page", false, rt::Control::kWholePage},
        {75, kits::previewer::kNoPrinting, "75%", true, 75},
        {0, 0, "100%", false, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.zoomShown);
        user.window("Print Preview")
            .inspect([&](rt::Window& w) {
                EXPECT_EQ(w.control("?Zoom").text, c.zoomShown);
                EXPECT_EQ(w.control("?Print").hidden, c.printHidden);
                EXPECT_EQ(w.control("?Page").zoom, c.pageZoom);
            })
            .close();
        EXPECT_EQ(PRINTPREVIEW(report.pageQueue(), report, {.zoom = c.zoom, .options = c.options, .buttons = {}, .printer = {}}),
                  kits::previewer::kNotPrinted);
    }
}

TEST_F(Previewer, AnEmptyQueueShowsNoWindow) {
    rt::PreviewPageQueue empty;
    EXPECT_EQ(PRINTPREVIEW(empty, report, {}), kits::previewer::kNotPrinted);
}

}  // namespace
