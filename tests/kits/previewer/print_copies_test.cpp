// Printing pages: the set-up from the settings file, copies as spooled PDFs
// or as one job of the print queue, and jobs that cannot be printed.

#include "kits/previewer/print_copies.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "previewer_support.h"
#include "runtime/ini.h"
#include "runtime/ui/scripted_user.h"
#include "support/company_folder.h"
#include "support/output_cases.h"
#include "support/stand_in_program.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using kits::previewer::HANDLECOPIES;
using kits::previewer::PrinterProperty;
using kits::previewer::PrintSetup;
using kits::previewer::SUPPORTED;

std::string contents(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class Printing : public ::testing::Test {
protected:
    void TearDown() override { EXPECT_TRUE(user.finished()) << user.pendingSteps(); }

    std::vector<fs::path> spooled() const {
        std::vector<fs::path> files;
        if (fs::exists(spool))
            for (const auto& entry : fs::directory_iterator(spool)) files.push_back(entry.path());
        std::sort(files.begin(), files.end());
        return files;
    }

    vlmtest::TempDir dir;
    std::string spool = dir.file("Spool");
    std::unique_ptr<previewertest::PagedReport> paged = previewertest::pagedReport({"one", "two"});
    rt::ScriptedUser user;
    rt::ThreadUserPort port{user};
};

TEST_F(Printing, TheSetUpComesFromTheSettingsFile) {
    const std::string ini = dir.file("CPCSRPTS.INI");
    struct Case {
        const char* printer;      // nullptr: key not written
        const char* spoolFolder;  // nullptr: key not written
        PrintSetup expected;
    };
    const Case cases[] = {
        {nullptr, nullptr, {"", "/default"}},
        {"Accounting_Laser", nullptr, {"Accounting_Laser", "/default"}},
        {"", "/srv/co1/Spool", {"", "/srv/co1/Spool"}},
        {"Q", "", {"Q", "/default"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected.printer + "|" + c.expected.spoolFolder);
        fs::remove(ini);
        if (c.printer) rt::putIni("Printing", "Printer", c.printer, ini);
        if (c.spoolFolder) rt::putIni("Printing", "SpoolFolder", c.spoolFolder, ini);
        const PrintSetup setup = kits::previewer::readPrintSetup(ini, "/default");
        EXPECT_EQ(setup.printer, c.expected.printer);
        EXPECT_EQ(setup.spoolFolder, c.expected.spoolFolder);
        EXPECT_EQ(SUPPORTED(PrinterProperty::Copies, setup), c.expected.printer.empty() ? 0 : 1);
    }
}

// The printer set-up offers what printing would use; a confirmed choice is
// printed on for the rest of the run, one given up changes nothing.
TEST_F(Printing, APrinterConfirmedInTheSetUpIsPrintedOnFromThenOn) {
    rt::forgetChosenPrinter();
    const std::string ini = dir.file("CPCSRPTS.INI");
    rt::putIni("Printing", "Printer", "Accounting_Laser", ini);
    const auto printer = [&] { return kits::previewer::readPrintSetup(ini, "/default").printer; };
    user.choosePrinter("Yard Laser").answerPrinter(false).choosePrinter("");
    EXPECT_TRUE(rt::PRINTERDIALOG("Print Setup", printer()));
    EXPECT_EQ(printer(), "Yard Laser");
    EXPECT_FALSE(rt::PRINTERDIALOG("Print Setup", printer()));
    EXPECT_EQ(printer(), "Yard Laser");
    EXPECT_TRUE(rt::PRINTERDIALOG("Print", "Accounting_Laser")) << "offers the choice, not the file's";
    EXPECT_EQ(printer(), "") << "no print queue: PDF copies";
    const auto& shown = user.transcript();
    for (const char* offered : {"printer set-up \"Print Setup\" offering \"Accounting_Laser\"",
                                "printer set-up \"Print Setup\" offering \"Yard Laser\"",
                                "printer set-up \"Print\" offering \"Yard Laser\""})
        EXPECT_NE(std::find(shown.begin(), shown.end(), offered), shown.end()) << offered;
    rt::forgetChosenPrinter();
    EXPECT_EQ(printer(), "Accounting_Laser");
}

TEST_F(Printing, WithoutAPrinterEachCopyIsASpooledPdf) {
    for (int copies : {3, 0}) {
        SCOPED_TRACE(copies);
        fs::remove_all(spool);
        EXPECT_EQ(HANDLECOPIES(paged->report->pageQueue(), copies, "Vendor List", {"", spool}), 0);
        const auto files = spooled();
        ASSERT_EQ(files.size(), copies == 3 ? 3u : 1u);
        for (const fs::path& file : files) {
            EXPECT_EQ(file.filename().string().rfind("Vendor List ", 0), 0u) << file;
            EXPECT_EQ(file.extension(), ".pdf");
            EXPECT_EQ(contents(file), contents(files.front()));
        }
        EXPECT_EQ(contents(files.front()).rfind("%PDF-", 0), 0u);
    }
}

TEST_F(Printing, APrinterGetsOneJobThatMakesTheCopies) {
    const std::string args = dir.file("lp-args");
    vlmtest::writeProgram(dir.path().string(), "lp",
                                "printf '%s\\n' \"$@\" > '" + args + ".part' && mv '" + args + ".part' '" + args + "'");
    vlmtest::ScopedPath path(dir.path().string() + ":" + std::getenv("PATH"));
    EXPECT_EQ(HANDLECOPIES(paged->report->pageQueue(), 3, "Vendor List", {"Accounting Laser", spool}), 0);
    const auto files = spooled();
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(vlmtest::waitForFile(args),
              "-d\nAccounting Laser\n-n\n3\n-t\nVendor List\n" + files.front().string() + "\n");
}

TEST_F(Printing, AJobThatCannotBePrintedIsReportedAndLeavesNoFile) {
    struct Case {
        const char* what;
        std::string printer;
        bool spoolIsAFile;
    };
    const Case cases[] = {
        {"the spool folder is a file", "", true},
        {"there is no lp program", "Accounting Laser", false},
    };
    vlmtest::ScopedPath path(dir.file("no-programs"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(spool);
        if (c.spoolIsAFile) std::ofstream(spool) << "not a folder";
        user.answer(1, "The report could not be printed.");
        EXPECT_EQ(HANDLECOPIES(paged->report->pageQueue(), 2, "Vendor List", {c.printer, spool}), -1);
        EXPECT_EQ(user.messages().back().title, "Print Error");
        if (!c.spoolIsAFile) {
            EXPECT_TRUE(spooled().empty());
        }
    }
}

// A job the print queue refuses is not reported printed: lp's status and
// message are shown, and the print file stays for printing by hand.
TEST_F(Printing, AJobThePrintQueueRefusesIsToldAndItsFileKept) {
    vlmtest::writeProgram(dir.path().string(), "lp",
                          "echo 'lp: The printer or class does not exist.' >&2; exit 1");
    vlmtest::ScopedPath path(dir.path().string() + ":" + std::getenv("PATH"));
    user.answer(1, "The report could not be printed.");
    EXPECT_EQ(HANDLECOPIES(paged->report->pageQueue(), 2, "Vendor List", {"Nowhere", spool}), -1);
    ASSERT_EQ(user.messages().size(), 1u);
    const auto files = spooled();
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(user.messages()[0].text, "The report could not be printed.|lp ended with status 1: lp: The printer or "
                                       "class does not exist.|The print file is kept: " +
                                           files[0].string());
    EXPECT_EQ(contents(files[0]).rfind("%PDF-", 0), 0u);
}

// The spool folder taken from the names every writer is tried with: its
// files are new names of the run's own, so only a folder that takes no
// write stops the job, which is then told and leaves nothing behind.
TEST_F(Printing, TheSpoolFolderTakesTheJobWholeOrTheUserIsToldWhyNot) {
    vlmtest::CompanyFolder company;
    const vlmtest::OutputCases cases(company.path().string(), "Spool", "%PDF- an earlier print file");
    for (const vlmtest::OutputCase& c : cases.all()) {
        SCOPED_TRACE(c.what);
        rt::ScriptedUser script;
        rt::ThreadUserPort scriptPort(script);
        const bool fails = c.place == vlmtest::OutputPlace::ReadOnlyFolder || c.place == vlmtest::OutputPlace::FullDisk;
        std::set<std::string> before;
        if (fs::exists(c.folder))
            for (const auto& entry : fs::directory_iterator(c.folder)) before.insert(entry.path().string());
        if (fails) script.answer(1, "The report could not be printed.");
        vlmtest::runCase([&] {
            EXPECT_EQ(HANDLECOPIES(paged->report->pageQueue(), 1, "Vendor List", {"", c.folder}), fails ? -1 : 0);
        });
        EXPECT_TRUE(script.finished()) << script.pendingSteps();
        if (fails) { EXPECT_THAT(script.messages().at(0).text, ::testing::HasSubstr(c.cause)); }
        std::set<std::string> after;
        for (const auto& entry : fs::directory_iterator(c.folder)) after.insert(entry.path().string());
        std::vector<std::string> added;
        std::set_difference(after.begin(), after.end(), before.begin(), before.end(), std::back_inserter(added));
        EXPECT_EQ(added.size(), fails ? 0u : 1u);
        if (!fails && added.size() == 1) {
            EXPECT_EQ(contents(added[0]).rfind("%PDF-", 0), 0u);
            fs::remove(added[0]);
        }
        if (c.place == vlmtest::OutputPlace::MissingFolder) fs::remove_all(c.folder);  // made for the job
        cases.expectIntact(c);
    }
}

TEST_F(Printing, AnEmptyQueuePrintsNothing) {
    rt::PreviewPageQueue empty;
    EXPECT_EQ(HANDLECOPIES(empty, 2, "Vendor List", {"", spool}), 0);
    EXPECT_FALSE(fs::exists(spool));
}

}  // namespace
