// The variants of the road: the silent PDF, the PDF without a file dialog,
// the check forms and the asked preview.

#include <filesystem>
#include <functional>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "road_fixture.h"
#include "runtime/window/window.h"
#include "suite/data/globals.h"
#include "vlmap/frame/road/pdf_request.h"

namespace roadtest {
namespace {

using ::testing::HasSubstr;
using vlmap::RoadVariant;
namespace fs = std::filesystem;

// Everything but the variant comes from itemSettings(), so a variant test still has the standard
// PDF name and the export lines.
vlmap::RoadSettings variant(RoadVariant v) {
    vlmap::RoadSettings settings = itemSettings();
    settings.variant = v;
    return settings;
}

// Both values of PRINTPREVIEW must end alike, with only the title of the progress window
// differing. Each pass has its own script because runReport requires every queued step to have
// been played.
TEST_F(RoadTest, UniversalReportWritesThePdfWithoutAWord) {
    addItems(30);
    UNIVERSALREPORT = 1;
    for (bool preview : {true, false}) {
        rt::ScriptedUser script;
        rt::ThreadUserPort scriptPort(script);
        SCOPED_TRACE(preview ? "previewing" : "printing");
        // A PDF left by the first pass would let the second one succeed without writing its own.
        fs::remove(defaultPdf());
        GLO.PRINTPREVIEW = preview ? 1 : 0;
        script.window(preview ? "Generating Report" : "Printing Report").window("Generating PDF");
        ItemReport report(variant(RoadVariant::SilentPdf));
        runReport(report, script);
        EXPECT_EQ(GLOBALRESPONSE, 1);
        const auto pages = checkedPdfPages(defaultPdf());
        // Thirty bands at six to a page fill 5 pages, the last with items 25 to 30. The assertion
        // is fatal because pages[4] is read next.
        ASSERT_EQ(pages.size(), 5u);
        EXPECT_THAT(pages[4], HasSubstr("Item 30"));
        EXPECT_TRUE(filesIn("Spool", ".pdf").empty());
        EXPECT_TRUE(script.messages().empty());
    }
}

// No items are added, so the report runs over the empty file SetUp created. No "Generating PDF"
// window is scripted, and the response is 2 instead of the 1 of a run that wrote its pages.
TEST_F(RoadTest, UniversalReportWithNothingToPrintSaysNothing) {
    UNIVERSALREPORT = 1;
    user.window("Generating Report");
    ItemReport report(variant(RoadVariant::SilentPdf));
    runReport(report, user);
    EXPECT_EQ(GLOBALRESPONSE, 2);
    EXPECT_FALSE(fs::exists(defaultPdf()));
    EXPECT_TRUE(user.messages().empty());
}

TEST_F(RoadTest, WithoutAFileDialogAReportNotPrintedAsksCreatePdf) {
    struct Case {
        const char* what;
        std::function<void(rt::ScriptedUser&)> script;  // in the previewer and after it
        bool pdf;
        // The response follows the printing and not the PDF: closing the previewer and answering
        // Yes leaves a PDF and still gives 2.
        int response;
    };
    const Case cases[] = {
        {"closed, and Yes",
         [](rt::ScriptedUser& u) {
             u.press("?Extra:2").press("?Close").answer(1, "Report Not Printed||Create PDF anyway?");
             u.window("Generating PDF");
         },
         true, 2},
        {"closed, and No",
         [](rt::ScriptedUser& u) { u.press("?Extra:2").press("?Close").answer(2, "Create PDF?"); }, false, 2},
        {"printed: no question", [](rt::ScriptedUser& u) { u.press("?Extra:2").press("?Print").answerPrinter(true).window("Generating PDF"); },
         true, 1},
        {"e-mail alone asks for no PDF", [](rt::ScriptedUser& u) { u.press("?Extra:1").press("?Close"); }, false, 2},
    };
    addItems(30);
    for (const Case& c : cases) {
        rt::ScriptedUser script;
        rt::ThreadUserPort scriptPort(script);
        SCOPED_TRACE(c.what);
        fs::remove(defaultPdf());
        script.window("Generating Report").window("Print Preview");
        // The case's steps are queued behind the "Print Preview" window, so its presses are played
        // in the previewer.
        c.script(script);
        ItemReport report(variant(RoadVariant::NoFileDialog));
        runReport(report, script);
        EXPECT_EQ(fs::exists(defaultPdf()), c.pdf);
        EXPECT_EQ(GLOBALRESPONSE, c.response);
        // This holds for the case that presses ?Extra:1 too: the choice alone leaves no message
        // file once the previewer is closed.
        EXPECT_TRUE(filesIn("Outbox", ".eml").empty());
    }
}

TEST_F(RoadTest, ACheckFormAsksForItsOwnPdfAndOffersNoButtons) {
    addItems(30);
    const std::string checks = dir.file("Checks.pdf");
    DISABLEPRINTFROMPREVIEW = 1;
    for (bool preview : {true, false}) {
        rt::ScriptedUser script;
        rt::ThreadUserPort scriptPort(script);
        SCOPED_TRACE(preview ? "previewed" : "printed");
        fs::remove(checks);
        // The count of spooled PDFs below is per pass: 0 after the preview, 1 after the printing.
        // Files from an earlier pass would spoil it.
        fs::remove_all(dir.path() / "Spool");
        PREVIEWCHECKS = preview ? 1 : 0;
        GLO.PRINTPREVIEW = preview ? 0 : 1;  // the check forms go by PREVIEWCHECKS alone
        vlmap::RoadSettings settings = variant(RoadVariant::CheckForm);
        // With no name in the settings, the path of the PDF has to come from the callback below.
        settings.pdfName = "";
        ItemReport report(settings, [&](ItemReport&, int taken) {
            // The PDF is requested while the report is running, at its first record. The later 29
            // calls return at once, and a report without records would make no request at all.
            if (taken != 1) return;
            PDFFILENAME = checks;
            vlmap::PDFME = 1;
        });
        script.window(preview ? "Generating Report" : "Printing Report");
        if (preview)
            script.window("Print Preview")
                .inspect([](rt::Window& w) {
                    EXPECT_TRUE(w.control("?Print").hidden);
                    EXPECT_TRUE(w.control("?Extra:1").hidden);
                })
                .press("?Close");
        script.window("Generating PDF");
        runReport(report, script);
        EXPECT_EQ(checkedPdfPages(checks).size(), 5u);
        EXPECT_EQ(filesIn("Spool", ".pdf").size(), preview ? 0u : 1u);
        EXPECT_EQ(GLOBALRESPONSE, preview ? 2 : 1);  // previewed, the checks were not printed
    }
}

TEST_F(RoadTest, TheAskedPreviewGoesAsTheUserAnswers) {
    struct Case {
        const char* what;
        // The numbers follow the order of the buttons checked below: 1 is Yes, 2 is No and 3 is
        // Cancel. PRINTPREVIEW stays 1 from SetUp, yet answer 2 must lead to "Printing Report".
        int answer;  // to "Do you wish to PREVIEW this Report?"
        std::function<void(rt::ScriptedUser&)> script;
        int response;
        std::size_t spooled;
    };
    const Case cases[] = {
        {"previewed and printed", 1,
         [](rt::ScriptedUser& u) {
             u.window("Generating Report")
                 .window("Print Preview")
                 .inspect([](rt::Window& w) { EXPECT_TRUE(w.control("?Extra:1").hidden); })
                 .press("?Print")
                 .answerPrinter(true);
         },
         1, 1},
        {"previewed only", 1,
         [](rt::ScriptedUser& u) { u.window("Generating Report").window("Print Preview").press("?Close"); }, 2, 0},
        {"printed", 2, [](rt::ScriptedUser& u) { u.window("Printing Report"); }, 1, 1},
        {"cancelled before it runs", 3, [](rt::ScriptedUser&) {}, 2, 0},
    };
    addItems(30);
    for (const Case& c : cases) {
        rt::ScriptedUser script;
        rt::ThreadUserPort scriptPort(script);
        SCOPED_TRACE(c.what);
        fs::remove_all(dir.path() / "Spool");
        script.answer(c.answer, "Do you wish to PREVIEW this Report?");
        c.script(script);
        ItemReport report(variant(RoadVariant::AskedPreview));
        // Starting from 1 shows that closing the preview or cancelling really writes the 2 these
        // cases expect.
        GLOBALRESPONSE = 1;
        // This is the index of the first message the run itself adds. The fatal check after the
        // run guards the two reads at that index.
        const std::size_t shown = script.messages().size();
        runReport(report, script);
        ASSERT_GT(script.messages().size(), shown);
        EXPECT_EQ(script.messages()[shown].title, "Preview");
        EXPECT_EQ(script.messages()[shown].buttons, "&Yes|&No|&Cancel");
        // Cancelling ends the run before TakeRecord is called, so the count stays 0; the other
        // answers take all 30 items.
        EXPECT_EQ(report.taken, c.answer == 3 ? 0 : 30);
        EXPECT_EQ(GLOBALRESPONSE, c.response);
        EXPECT_EQ(filesIn("Spool", ".pdf").size(), c.spooled);
    }
}

}  // namespace
}  // namespace roadtest
