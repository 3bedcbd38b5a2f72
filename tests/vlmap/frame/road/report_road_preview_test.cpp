// The end of a completed run: the previewer and its buttons, printing, the
// PDF with and without its file dialog, the e-mail and the export.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <latch>
#include <memory>
#include <set>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "road_fixture.h"
#include "support/mail_message.h"
#include "support/sign_on.h"
#include "support/stand_in_program.h"
#include "runtime/thread.h"
#include "runtime/window/window.h"
#include "suite/data/globals.h"
#include "suite/data/globals_queues.h"
#include "suite/data/system_files.h"
#include "runtime/ini.h"
#include "runtime/window/user_port.h"
#include "vlmap/frame/road/display_strings.h"
#include "vlmap/frame/pdf/pdf_tools.h"
#include "vlmap/frame/road/pdf_request.h"
#include "vlmap/frame/road/report_readback.h"

namespace roadtest {
namespace {

using ::testing::HasSubstr;
namespace fs = std::filesystem;

// The report's 30 items on five pages.
void expectItemPages(const std::vector<std::string>& pages) {
    ASSERT_EQ(pages.size(), 5u);
    EXPECT_THAT(pages[0], HasSubstr("Road Test Report"));
    EXPECT_THAT(pages[0], HasSubstr("Item 1 Item 2"));
    EXPECT_THAT(pages[4], HasSubstr("Item 30"));
}

// The previewer's three buttons of a report run.
void expectTheThreeButtons(rt::Window& w) {
    EXPECT_EQ(w.control("?Extra:1").text, "Email Report (pdf)");
    EXPECT_EQ(w.control("?Extra:2").text, "Generate PDF File");
    EXPECT_EQ(w.control("?Extra:3").text, "Export This Report");
    EXPECT_EQ(w.control("?Extra:3").icon, "export.ico");
}

TEST_F(RoadTest, PreviewedAndClosedTheReportIsDoneWithNothingElse) {
    addItems(30);
    ItemReport report;
    user.window("Generating Report")
        .window("Print Preview - RoadTest")
        .inspect([](rt::Window& w) {
            EXPECT_EQ(w.control("?PageOf").text, "Page 1 of 5");
            expectTheThreeButtons(w);
            EXPECT_EQ(w.control("?Zoom").text, "100%");
        })
        .press("?Close");
    GLOBALRESPONSE = 7;
    runReport(report, user);
    EXPECT_EQ(report.taken, 30);
    EXPECT_EQ(GLOBALRESPONSE, 1);
    EXPECT_FALSE(fs::exists(defaultPdf()));
    EXPECT_TRUE(filesIn("Spool", ".pdf").empty());
    EXPECT_EQ(RXQUEUE.records(), 34u);  // the heading and the items; no export was asked for
}

// A report without export lines offers the same three buttons; its export
// button writes nothing.
TEST_F(RoadTest, AReportWithoutExportLinesOffersTheThreeButtonsAndExportsNothing) {
    addItems(3);
    vlmap::RoadSettings settings = itemSettings();
    settings.exports = false;
    ItemReport report(settings);
    user.window("Generating Report")
        .window("Print Preview - RoadTest")
        .inspect(expectTheThreeButtons)
        .press("?Extra:3")
        .press("?Close");
    runReport(report, user);
    EXPECT_EQ(report.taken, 3);
    EXPECT_EQ(GLOBALRESPONSE, 1);
    EXPECT_EQ(EXPORTME, 1);
    EXPECT_EQ(RXQUEUE.records(), 7u);  // the report's own lines, without the parameters an export adds
}

// A report names its PDF button in its own words.
TEST_F(RoadTest, ThePdfButtonTakesTheReportsCaption) {
    addItems(3);
    vlmap::RoadSettings settings = itemSettings();
    settings.pdfCaption = "Create PDF File";
    ItemReport report(settings);
    user.window("Generating Report")
        .window("Print Preview")
        .inspect([](rt::Window& w) {
            EXPECT_EQ(w.control("?Extra:2").text, "Create PDF File");
            EXPECT_EQ(w.control("?Extra:2").icon, "pdf.ico");
        })
        .press("?Close");
    runReport(report, user);
    EXPECT_EQ(GLOBALRESPONSE, 1);
}

TEST_F(RoadTest, PrintedFromThePreviewEachCopyIsSpooled) {
    addItems(30);
    GLO.PREVIEWZOOM = 2;
    ItemReport report;
    user.window("Generating Report")
        .window("Print Preview")
        .inspect([](rt::Window& w) { EXPECT_EQ(w.control("?Zoom").text, "Whole Page"); })
        .type("?Copies", "3")
        .press("?Print")
        .answerPrinter(true);
    runReport(report, user);
    EXPECT_EQ(GLOBALRESPONSE, 1);
    const auto copies = filesIn("Spool", ".pdf");
    ASSERT_EQ(copies.size(), 3u);
    for (const std::string& copy : copies) {
        SCOPED_TRACE(copy);
        expectItemPages(checkedPdfPages(copy));
        EXPECT_EQ(contents(copy), contents(copies.front()));
    }
}

// The print queue chosen at the preview's Print is the one the job goes to,
// in place of the one the previewer's settings name.
TEST_F(RoadTest, PrintedFromThePreviewOnThePrinterChosen) {
    addItems(30);
    rt::forgetChosenPrinter();
    rt::putIni("Printing", "Printer", "Accounting_Laser", vlmap::previewerSettingsFile(vlmap::kPreviewerSettings));
    const std::string programs = dir.file("programs"), args = dir.file("lp-args");
    fs::create_directories(programs);
    vlmtest::writeProgram(programs, "lp", "printf '%s\\n' \"$@\" > '" + args + ".part' && mv '" + args + ".part' '" + args + "'");
    vlmtest::ScopedPath path(programs + ":" + std::getenv("PATH"));
    ItemReport report;
    user.window("Generating Report").window("Print Preview").type("?Copies", "2").press("?Print").choosePrinter("Yard Laser");
    runReport(report, user);
    EXPECT_EQ(GLOBALRESPONSE, 1);
    const auto spooled = filesIn("Spool", ".pdf");
    ASSERT_EQ(spooled.size(), 1u) << "the queue makes the copies";
    EXPECT_EQ(vlmtest::waitForFile(args), "-d\nYard Laser\n-n\n2\n-t\nRoadTest\n" + spooled.front() + "\n");
    const auto& shown = user.transcript();
    EXPECT_NE(std::find(shown.begin(), shown.end(), "printer set-up \"Print\" offering \"Accounting_Laser\""),
              shown.end());
    rt::forgetChosenPrinter();
}

TEST_F(RoadTest, PrintedDirectlyThePagesGoToTheSpoolAtOnce) {
    addItems(30);
    GLO.PRINTPREVIEW = 0;
    ItemReport report;
    user.window("Printing Report");
    runReport(report, user);
    EXPECT_EQ(GLOBALRESPONSE, 1);
    const auto spooled = filesIn("Spool", ".pdf");
    ASSERT_EQ(spooled.size(), 1u);
    expectItemPages(checkedPdfPages(spooled.front()));
}

// A run's mail folders left in the temporary folder.
std::vector<std::string> mailFoldersIn(const std::string& tmp) {
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(tmp))
        if (entry.path().filename().string().starts_with("vlm-mail-")) left.push_back(entry.path().string());
    return left;
}

// The mailed PDF is written apart and only then put in place under the
// report's name, whole.
TEST_F(RoadTest, EmailReportMailsAPdfOfItsOwnAndKeepsItUnderTheReportsName) {
    addItems(30);
    MM.TOADDRESS = "ap@acme.example";
    MM.TONAME = "Acme Supply";
    MM.SUBJECT = "Items on hand";
    setEmailText("The list is attached.");
    USR.EmailText = "Another user's text.";  // the buffer moved to another row
    {
        std::ofstream(defaultPdf()) << "an earlier run's file";
    }
    ItemReport report;
    user.window("Generating Report")
        .window("Print Preview")
        .press("?Extra:1")
        .press("?Close")
        .window("Generating PDF");
    runReport(report, user);
    EXPECT_EQ(GLOBALRESPONSE, 1);
    const auto messages = filesIn("Outbox", ".eml");
    ASSERT_EQ(messages.size(), 1u);
    const std::string attached = dir.file("attached.pdf");
    EXPECT_EQ(vlmtest::readMailMessage(messages.front(), attached),
              "Acme Supply <ap@acme.example> | Items on hand | The list is attached. | Road Test.pdf\n");
    expectItemPages(checkedPdfPages(attached));
    EXPECT_EQ(contents(defaultPdf()), contents(attached));
    EXPECT_EQ(mailFoldersIn(tmp), std::vector<std::string>{});
}

// Two users e-mail the same report, each over items of their own, at the
// same time: each message carries the PDF of its own run.
TEST_F(RoadTest, TwoRunsEmailingAtOnceEachMailTheirOwnPdf) {
    struct Run {
        std::string subject, filter, firstItems;
    };
    const Run runs[] = {{"First run", "RI:ItemID <= 10", "Item 1 Item 2"},
                        {"Second run", "RI:ItemID > 20", "Item 21 Item 22"}};
    addItems(30);
    std::latch bothPreviewing(2);
    std::vector<std::unique_ptr<rt::ScriptedUser>> users;
    std::vector<std::unique_ptr<rt::ProcedureThread>> threads;
    for (const Run& r : runs) {
        auto& script = *users.emplace_back(std::make_unique<rt::ScriptedUser>());
        script.window("Generating Report")
            .window("Print Preview")
            .inspect([&](rt::Window&) { bothPreviewing.arrive_and_wait(); })
            .press("?Extra:1")
            .press("?Close")
            .window("Generating PDF");
        threads.push_back(std::make_unique<rt::ProcedureThread>(
            [this, &r] {
                vlmtest::signOn(dir.path());
                GLO.PRINTPREVIEW = 1;
                MM.TOADDRESS = "ap@acme.example";
                MM.SUBJECT = r.subject;
                vlmap::RoadSettings settings = itemSettings();
                settings.viewFilter = r.filter;
                ItemReport(settings).Run();
            },
            script));
    }
    for (auto& t : threads) t->join();
    for (auto& script : users) EXPECT_TRUE(script->finished()) << script->pendingSteps();
    const auto messages = filesIn("Outbox", ".eml");
    ASSERT_EQ(messages.size(), 2u);
    std::set<std::string> mailed;
    std::set<std::string> attachments;
    for (const std::string& message : messages) {
        const std::string attached = dir.file("attached.pdf");
        const std::string line = vlmtest::readMailMessage(message, attached);
        attachments.insert(contents(attached));
        const auto pages = checkedPdfPages(attached);
        ASSERT_EQ(pages.size(), 2u) << line;
        for (const Run& r : runs)
            if (line.find("| " + r.subject + " |") != std::string::npos) {
                mailed.insert(r.subject);
                EXPECT_THAT(pages.front(), HasSubstr(r.firstItems)) << r.subject;
            }
    }
    EXPECT_EQ(mailed, (std::set<std::string>{"First run", "Second run"}));
    EXPECT_TRUE(attachments.contains(contents(defaultPdf()))) << "the file under the name is one run's, whole";
    EXPECT_EQ(mailFoldersIn(tmp), std::vector<std::string>{});
}

TEST_F(RoadTest, GeneratePdfAsksWhereToWriteItAndWhetherToViewIt) {
    const std::string viewed = dir.file("viewed");
    const std::string viewer = dir.file("viewer");
    vlmtest::writeProgram(fs::path(viewer).parent_path().string(), "viewer",
                          "printf '%s' \"$1\" > '" + viewed + ".part' && mv '" + viewed + ".part' '" + viewed + "'");
    ::setenv("VLM_PDF_VIEWER", viewer.c_str(), 1);
    struct Case {
        const char* what;
        std::string chosen;  // empty: the dialog is cancelled
        std::string written;
        bool view;
    };
    const Case cases[] = {
        {"the name offered", defaultPdf(), defaultPdf(), false},
        {"a name of the user's", dir.file("Items Q1.pdf"), dir.file("Items Q1.pdf"), false},
        {"a name without its extension, viewed", dir.file("Items Q2"), dir.file("Items Q2.pdf"), true},
        {"the dialog cancelled", "", "", false},
    };
    addItems(30);
    for (const Case& c : cases) {
        rt::ScriptedUser script;
        rt::ThreadUserPort scriptPort(script);
        SCOPED_TRACE(c.what);
        fs::remove(defaultPdf());
        script.window("Generating Report").window("Print Preview").press("?Extra:2").press("?Close");
        if (c.chosen.empty()) {
            script.cancelFile();
        } else {
            script.answerFile(c.chosen).answer(c.view ? 1 : 2, "Do you wish to view the PDF file when it is created?");
            script.window("Generating PDF");
        }
        ItemReport report;
        runReport(report, script);
        EXPECT_EQ(GLOBALRESPONSE, 1);
        if (c.chosen.empty()) {
            EXPECT_FALSE(fs::exists(defaultPdf()));
            EXPECT_EQ(vlmap::PDFME, 0);
        } else {
            expectItemPages(checkedPdfPages(c.written));
            EXPECT_EQ(PDFFILENAME.str(), c.chosen);
        }
        if (c.view) {
            EXPECT_EQ(vlmtest::waitForFile(viewed), c.written);
        }
    }
    ::unsetenv("VLM_PDF_VIEWER");
    EXPECT_TRUE(filesIn("Outbox", ".eml").empty());
}

TEST_F(RoadTest, ExportEndsWithTheReportParameters) {
    addItems(30);
    for (const char* line : {"APLimits", "Vendors: All", "", "Jobs: 100 to 200   ", "Dates: 1/1/2024 to 3/31/2024",
                             "Managers: All", "Cost codes: All", "Invoices: Open", "Terms: Net 30", "Tenth line",
                             "Eleventh line"}) {
        RPTLIMITQ.RPTLIMITSTR = line;
        RPTLIMITQ.add();
    }
    const std::string exported = dir.file("items.txt");
    ItemReport report;
    user.window("Generating Report")
        .window("Print Preview");
    reporttest::ReportReadback::exportPreview(user, exported);
    runReport(report, user);
    EXPECT_EQ(GLOBALRESPONSE, 1);
    std::string expected = "Road Test Company\r\nRoad Test Report\r\n\r\nItem\tName\r\n";
    for (int i = 1; i <= 30; ++i) expected += std::to_string(i) + "\tItem " + std::to_string(i) + "\r\n";
    expected +=
        "\r\nReport Parameters:\r\nAPLimits\r\nVendors: All\r\nJobs: 100 to 200\r\nDates: 1/1/2024 to 3/31/2024\r\n"
        "Managers: All\r\nCost codes: All\r\nInvoices: Open\r\nTerms: Net 30\r\n";
    EXPECT_EQ(contents(exported), expected);
}

}  // namespace
}  // namespace roadtest
