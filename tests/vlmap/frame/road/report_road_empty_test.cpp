// Runs that print nothing: the notices, the view that cannot be set, a read
// that fails, and a PDF that is not made.

#include <filesystem>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "classlib/error_class.h"
#include "road_fixture.h"
#include "runtime/window/window.h"
#include "runtime/files.h"
#include "suite/data/globals.h"
#include "suite/data/globals_queues.h"
#include "vlmap/frame/road/pdf_request.h"
#include "vlmap/frame/row_reads.h"

namespace roadtest {
namespace {

using vlmap::EmptyNotice;
using vlmap::RoadVariant;

TEST_F(RoadTest, AnEmptyRunShowsItsNoticeAndNothingElse) {
    struct Case {
        int records;
        bool preview;
        RoadVariant variant;
        std::optional<EmptyNotice> notice;
        const char* title;  // nullptr: no notice
        const char* text;
    };
    const Case cases[] = {
        {0, true, RoadVariant::Standard, {}, "Nothing to Print...", "The primary file has no records!"},
        {1, true, RoadVariant::Standard, {}, "Nothing to Print...", "Your Limits have excluded the one record!"},
        {2, true, RoadVariant::Standard, {}, "Nothing to Print...", "Your Limits have excluded both records!"},
        {7, true, RoadVariant::Standard, {}, "Nothing to Print...", "Your Limits have excluded all 7 records!"},
        {7, false, RoadVariant::Standard, {}, "NOTE...", "Nothing to Print."},
        {7, true, RoadVariant::CashRequirements, {}, "NOTE...", "Nothing to Preview."},
        {7, false, RoadVariant::CashRequirements, {}, "NOTE...", "Nothing to Print."},
        {7, true, RoadVariant::NoFileDialog, {}, "NOTE...", "Nothing to Print."},
        {7, true, RoadVariant::CheckForm, {}, "NOTE...", "Nothing to Print."},
        {7, true, RoadVariant::NoFileDialog, EmptyNotice::DisplayTexts, "NOTE...", "Nothing to Preview."},
        {7, true, RoadVariant::Standard, EmptyNotice::None, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        rt::ScriptedUser script;
        rt::ThreadUserPort scriptPort(script);
        SCOPED_TRACE(std::to_string(c.records) + (c.preview ? " previewed " : " printed ") +
                     std::to_string(static_cast<int>(c.variant)));
        ASSERT_EQ(RI.OPEN(), 0);
        ASSERT_EQ(RI.EMPTY(), 0);
        RI.CLOSE();
        addItems(c.records);
        GLO.PRINTPREVIEW = c.preview ? 1 : 0;
        PREVIEWCHECKS = GLO.PRINTPREVIEW;
        // Flags an earlier run left set ask for nothing here: no PDF file
        // dialog, no export.
        EXPORTME = 1;
        vlmap::PDFME = 1;
        vlmap::RoadSettings settings = itemSettings();
        settings.variant = c.variant;
        settings.emptyNotice = c.notice;
        settings.viewFilter = "RI:ItemID > 1000";
        script.window(c.preview ? "Generating Report" : "Printing Report");
        if (c.title) script.answer(1, c.text);
        ItemReport report(settings);
        GLOBALRESPONSE = 1;
        const std::size_t shown = script.messages().size();
        runReport(report, script);
        EXPECT_EQ(report.taken, 0);
        EXPECT_EQ(GLOBALRESPONSE, 2);
        ASSERT_EQ(script.messages().size(), shown + (c.title ? 1 : 0));
        if (c.title) {
            const rt::MessageBox& box = script.messages().back();
            EXPECT_EQ(box.title, c.title);
            EXPECT_EQ(box.text, c.text);
            EXPECT_EQ(box.icon, rt::Icon::Exclamation);
            EXPECT_EQ(box.buttons, "&Ok");
        }
    }
}

TEST_F(RoadTest, AViewThatCannotBeSetStopsTheRun) {
    addItems(30);
    vlmap::RoadSettings settings = itemSettings();
    settings.viewFilter = "RI:NoSuchField = 1";
    user.window("Generating Report").answer(1, "View Open Error");
    ItemReport report(settings);
    runReport(report, user);
    EXPECT_EQ(report.taken, 0);
    EXPECT_EQ(GLOBALRESPONSE, 2);
    ASSERT_EQ(user.messages().size(), 1u);
    // The run stops, so the message does not claim the limits were ignored.
    EXPECT_THAT(user.messages().front().text, ::testing::EndsWith("Filter and Range Limits are not valid. Nothing was printed."));
    EXPECT_EQ(user.messages().front().text.find("ignored"), std::string::npos);
}

// A run without dialogs shows no empty-report notice in any variant, previewed
// or printed.
TEST_F(RoadTest, UniversalReportSilencesTheEmptyNoticeOfEveryVariant) {
    UNIVERSALREPORT = 1;
    for (RoadVariant variant : {RoadVariant::Standard, RoadVariant::SilentPdf, RoadVariant::CashRequirements,
                                RoadVariant::NoFileDialog, RoadVariant::CheckForm})
        for (bool preview : {true, false}) {
            rt::ScriptedUser script;
            rt::ThreadUserPort scriptPort(script);
            SCOPED_TRACE(std::to_string(static_cast<int>(variant)) + (preview ? " previewed" : " printed"));
            GLO.PRINTPREVIEW = preview ? 1 : 0;
            PREVIEWCHECKS = GLO.PRINTPREVIEW;
            vlmap::RoadSettings settings = itemSettings();
            settings.variant = variant;
            script.window(preview ? "Generating Report" : "Printing Report");
            ItemReport report(settings);
            runReport(report, script);
            EXPECT_EQ(report.taken, 0);
            EXPECT_EQ(GLOBALRESPONSE, 2);
            EXPECT_TRUE(script.messages().empty());
        }
}

// A read that fails, of the driving view or in the report's own loop, is
// not the end of the rows: message 35 names the file, and the run ends as
// failed with nothing put out, not even the pages made before the failure,
// previewed, printed or written silently as the PDF.
TEST_F(RoadTest, AReadThatFailsEndsTheRunWithNothingPutOut) {
    struct Case {
        const char* what;
        bool ownLoop;  // the report's own read fails, else the driving view's
        bool preview;
        bool silent;  // the silent PDF, without dialogs
        const char* file;
    };
    const Case cases[] = {
        {"the driving view, previewed", false, true, false, "RoadItem"},
        {"the driving view, printed", false, false, false, "RoadItem"},
        {"the driving view, the silent PDF", false, false, true, "RoadItem"},
        {"the report's own loop, previewed", true, true, false, "ROADITEMCOPY"},
        {"the report's own loop, printed", true, false, false, "ROADITEMCOPY"},
        {"the report's own loop, the silent PDF", true, false, true, "ROADITEMCOPY"},
    };
    addItems(30);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        rt::ScriptedUser script;
        rt::ThreadUserPort scriptPort(script);
        GLO.PRINTPREVIEW = c.preview ? 1 : 0;
        UNIVERSALREPORT = c.silent ? 1 : 0;
        vlmap::RoadSettings settings = itemSettings();
        if (c.silent) settings.variant = RoadVariant::SilentPdf;
        ItemReport report(settings, [&c](ItemReport&, int taken) {
            if (taken != 13) return;
            if (!c.ownLoop) {
                RI.CLOSE();
                return;
            }
            rt::File<ItemRecord> copy(itemDeclaration(), "ROADITEMCOPY", "RIC");  // not open
            copy.SET();
            while (vlmap::RowRead(copy.NEXT())) {
            }
            ADD_FAILURE() << "a read that fails is no end of the rows";
        });
        script.window(c.preview ? "Generating Report" : "Printing Report")
            .answer(1, std::string("record from the ") + c.file + " file.");
        runReport(report, script);
        EXPECT_EQ(report.taken, 13);
        ASSERT_EQ(script.messages().size(), 1u);
        EXPECT_EQ(script.messages().front().title, "Record Retrieval Error");
        EXPECT_EQ(GLOBALRESPONSE, 2);
        EXPECT_FALSE(std::filesystem::exists(defaultPdf()));
        EXPECT_TRUE(filesIn("Spool", ".pdf").empty());
    }
}

TEST_F(RoadTest, NoEmailGoesWithoutItsPdf) {
    addItems(30);
    vlmap::RoadSettings settings = itemSettings();
    settings.pdfName = "\\No Such Folder\\Road Test.pdf";
    MM.TOADDRESS = "ap@acme.example";
    user.window("Generating Report")
        .window("Print Preview")
        .press("?Extra:1")
        .press("?Close")
        .window("Generating PDF")
        .answer(1, "Road Test.pdf could not be written: No such file or directory")
        .answer(1, "The report was not e-mailed: its PDF file was not created.");
    ItemReport report(settings);
    runReport(report, user);
    EXPECT_EQ(user.messages().back().title, "E-mail Not Sent");
    EXPECT_TRUE(filesIn("Outbox", ".eml").empty());
    EXPECT_EQ(GLOBALRESPONSE, 1);  // the report itself was shown
}

TEST_F(RoadTest, TheRunGivesBackTheFolderAndTheProcedureName) {
    addItems(30);
    const std::string before = rt::currentFolder();
    std::filesystem::create_directories(dir.path() / "elsewhere");
    cl::currentErrors().SetProcedureName("Caller");
    ItemReport report(itemSettings(), [&](ItemReport&, int taken) {
        if (taken != 1) return;
        EXPECT_EQ(cl::currentErrors().GetProcedureName(), "RoadTest");
        rt::setCurrentFolder(dir.file("elsewhere"));
    });
    user.window("Generating Report").window("Print Preview").press("?Close");
    runReport(report, user);
    EXPECT_EQ(rt::currentFolder(), before);
    EXPECT_EQ(cl::currentErrors().GetProcedureName(), "Caller");
    cl::currentErrors().SetProcedureName();
}

}  // namespace
}  // namespace roadtest
