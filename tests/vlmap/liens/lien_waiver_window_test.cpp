// The lien-waiver printing window: tags across the two runs, the list's
// modes, amounts changed in place, and the tagged rows handed to the forms
// the "Lien Waivers" format names, type by type.

#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "lien_books.h"
#include "runtime/files.h"
#include "runtime/report/page_dump.h"
#include "runtime/store/database.h"
#include "runtime/text.h"
#include "runtime/window/keys.h"
#include "runtime/window/window.h"
#include "suite/data/globals.h"
#include "suite/data/globals_queues.h"
#include "support/books_audit.h"
#include "support/sign_on.h"
#include "vlmap/liens/services.h"

namespace lientest {
namespace {

constexpr const char* kWindow = "Print Lien Waiver Forms";

std::string tags() {
    std::string list;
    for (std::size_t k = 1; TAGQUE.get(k); ++k) list += std::to_string(TAGQUE.TAGQUE) + " ";
    return list;
}

int rows(rt::Window& w) { return w.control("?LIST").list().rowCount(); }

class LienWaiverWindow : public LienBooks {
protected:
    void SetUp() override {
        LienBooks::SetUp();
        recent = waiver({.vendor = 12, .check = "1001", .job = "J1"});
        unknownJob = waiver({.vendor = 13, .check = "1002", .job = "J9"});
        older = waiver({.vendor = 12, .check = "901", .job = "J1", .current = 0, .print = 1});
        oldest = waiver({.vendor = 14, .check = "900", .job = "J2", .current = 0});
        GLO.PRINTPREVIEW = 1;
    }
    std::string id(uint32_t row) { return std::to_string(row) + " "; }
    // A designed release printing "Check" and the check number of each row
    // marked 1, written as Forms/release.frm; its full name.
    std::string releaseLayout() {
        const std::filesystem::path folder = dir.path() / "Forms";
        std::filesystem::create_directories(folder);
        std::ofstream(folder / "release.frm") << "VLMFORM 1\nTYPE \"PrintAPLienReleaseFM\"\nFILTER \"APLW:Print = 1\"\n"
                                                 "BAND DETAIL HEIGHT 200\n  FIELD 0 0 5000 200 \"'Check ' & "
                                                 "APLW:CheckNumber\"\n";
        return (folder / "release.frm").string();
    }

    // The tagged row printed on the unconditional progress release,
    // previewed: the preview's page.
    std::string printedRelease() {
        std::string release;
        user.window(kWindow)
            .press("?DASTAG")
            .press("?UNCONDITIONALPROGRESS")
            .press("?PRINT")
            .window("Print Preview")
            .inspect([&release](rt::Window& w) { release = rt::dumpPageFile(w.control("?Page").text); })
            .press("?Close")
            .window(kWindow)
            .press("?CLOSE");
        LimitLienWaivers();
        return release;
    }

    uint32_t recent = 0, unknownJob = 0, older = 0, oldest = 0;
};

// The first tab lists the most recent run, the second the previous runs;
// "tag All" and "Rev tags" work on the shown run and drop the other's tags,
// "Untag all" clears both; "Showing Tagged" with no tag lists nothing.
TEST_F(LienWaiverWindow, TagsFollowTheShownRun) {
    user.window(kWindow)
        .inspect([&](rt::Window& w) {
            ASSERT_EQ(rows(w), 2);
            EXPECT_EQ(rt::CLIP(w.control("?LIST").list().cell(1, 4)), "J1  Job J1");
            EXPECT_EQ(rt::CLIP(w.control("?LIST").list().cell(2, 4)), "J9  Job Not Found");
            EXPECT_EQ(DECIMALVARIABLE.value().toText(0), "1");
        })
        .press("?DASSHOWTAG")
        .inspect([](rt::Window& w) {
            EXPECT_EQ(w.control("?DASSHOWTAG").text, "Showing Tagged");
            EXPECT_EQ(rows(w), 0);
        })
        .press("?DASSHOWTAG")
        .press("?DASSHOWTAG")
        .press("?DASTAGALL")
        .inspect([&](rt::Window& w) {
            EXPECT_EQ(w.control("?DASSHOWTAG").text, "Show All");
            EXPECT_EQ(tags(), id(recent) + id(unknownJob));
            EXPECT_EQ(w.control("?LIST").list().row(1)[0].icon, 2);
        })
        .choose("?SHEET1", 2)
        .inspect([&](rt::Window& w) {
            ASSERT_EQ(rows(w), 2);
            EXPECT_EQ(w.control("?LIST").list().cell(1, 3).substr(0, 11), "Acme Supply");
            EXPECT_EQ(w.control("?LIST").list().row(1)[0].icon, 1);
        })
        .press("?DASTAG")
        .inspect([&](rt::Window&) { EXPECT_EQ(tags(), id(recent) + id(unknownJob) + id(older)); })
        .press("?DASREVTAG")
        .inspect([&](rt::Window&) { EXPECT_EQ(tags(), id(oldest)); })
        .choose("?SHEET1", 1)
        .press("?DASTAGALL")
        .inspect([&](rt::Window&) { EXPECT_EQ(tags(), id(recent) + id(unknownJob)); })
        .press("?DASUNTAGALL")
        .inspect([&](rt::Window&) { EXPECT_EQ(tags(), ""); })
        .click("?LIST", {.row = 2, .column = 1})
        .inspect([&](rt::Window& w) {
            EXPECT_EQ(tags(), id(unknownJob));
            EXPECT_EQ(w.control("?LIST").list().row(2)[0].icon, 2);
        })
        .press("?CLOSE");
    LimitLienWaivers();
    EXPECT_EQ(TAGQUE.records(), 0u);
}

// Every type checked prints in the order Conditional Final, Conditional
// Progress, Unconditional Final, Unconditional Progress, each on its form:
// the fixed forms print the tags of the shown run, the designed release, its
// path split into folder and name, the rows marked 1 (other-tab tags
// included).
TEST_F(LienWaiverWindow, EachCheckedTypePrintsOnItsForm) {
    format(2, 3, 1, 0, releaseLayout());
    user.window(kWindow)
        .press("?DASTAG")
        .choose("?SHEET1", 2)
        .press("?DASTAG")
        .choose("?SHEET1", 1)
        .press("?CONDITIONALPROGRESS")
        .press("?UNCONDITIONALPROGRESS")
        .press("?CONDITIONALFINAL")
        .press("?UNCONDITIONALFINAL")
        .press("?PRINT");
    for (const char* form : {"PrintConditionalFinalA", "PrintConditionalB"})
        user.window("Generating Report")
            .inspect([form](rt::Window& w) { EXPECT_EQ(w.procedure(), form); })
            .window("Print Preview")
            .inspect([](rt::Window& w) { EXPECT_EQ(w.control("?PageOf").text, "Page 1 of 1"); })
            .press("?Close");
    std::string release;
    user.window("Print Preview")
        .inspect([&release](rt::Window& w) { release = rt::dumpPageFile(w.control("?Page").text); })
        .press("?Close")
        .window(kWindow)
        .press("?CLOSE");
    LimitLienWaivers();
    EXPECT_NE(release.find("Check 1001"), std::string::npos) << release;
    EXPECT_NE(release.find("Check 901"), std::string::npos);
    EXPECT_EQ(release.find("Check 1002"), std::string::npos);
    EXPECT_EQ(release.find("Check 900"), std::string::npos);
    EXPECT_EQ(sql("SELECT RecordID || ':' || Print FROM APLIEN ORDER BY RecordID"),
              std::to_string(recent) + ":1\n" + std::to_string(unknownJob) + ":0\n" + std::to_string(older) +
                  ":1\n" + std::to_string(oldest) + ":0\n");
}

// A release inside the company's folder is stored relative to it, and
// printed from the folder the company is in when it prints: a copied or
// moved company prints its own.
TEST_F(LienWaiverWindow, AReleaseStoredRelativeToTheCompanyPrintsFromItsFolder) {
    releaseLayout();
    format(0, 3, 0, 0, "Forms\\release.frm");
    const std::string release = printedRelease();
    EXPECT_NE(release.find("Check 1001"), std::string::npos) << release;
}

// A release stored whole, before paths were kept relative, names the layout
// in the folder the company was made in: a copy of the company in another
// folder, the first folder's layouts gone, prints it from its own folder.
TEST_F(LienWaiverWindow, AReleaseStoredWholeIntoTheFirstFolderPrintsFromTheCopy) {
    format(0, 3, 0, 0, releaseLayout());
    const std::filesystem::path copy = dir.path().string() + "-moved";
    const std::string home = rt::currentFolder();
    vlmtest::moveCompany(dir.path(), copy);
    const std::string release = printedRelease();
    EXPECT_TRUE(user.finished()) << user.pendingSteps();
    EXPECT_NE(release.find("Check 1001"), std::string::npos) << release;
    EXPECT_EQ(vlmtest::auditBooks((copy / "company.db").string()), "");
    // Back in the first folder, whose books the test's end audits.
    vlmtest::closeFileManagers();
    rt::setCurrentFolder(home);
    rt::setDataFolder(dir.path().string());
    vlmtest::signOn(dir.path());
    std::filesystem::remove_all(copy);
}

// No type checked: the user is told and nothing prints. A release that
// cannot be opened whole (no path, a folder, a missing file, one outside the
// allowed form folders however reached, a name the designer would cut) is
// told while the other types still print.
TEST_F(LienWaiverWindow, NoTypeOrAReleaseThatCannotBeOpenedIsTold) {
    const std::filesystem::path forms = dir.path() / "Forms";
    std::filesystem::create_directories(forms);
    std::ofstream(dir.path() / "outside.frm") << "layout";
    std::filesystem::create_symlink(dir.path() / "outside.frm", forms / "link.frm");
    const std::string longName = std::string(77, 'n') + ".frm";
    std::ofstream(forms / longName) << "layout";
    const std::string missing = " does not exist.", outside = " is not inside the allowed form folders.";
    struct Case {
        std::string path, refusal;
    };
    const Case cases[] = {
        {"", missing},
        {forms.string() + "\\", missing},
        {(forms / "gone.frm").string(), missing},
        {forms.string() + "\\..\\outside.frm", outside},
        {(dir.path() / "outside.frm").string(), outside},
        {(forms / "link.frm").string(), outside},
        {(forms / longName).string(), " is too long"},
    };
    user.window(kWindow).press("?PRINT").answer(1, "Please select which Lien Waiver type(s) to print.").press("?CLOSE");
    LimitLienWaivers();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        format(3, 1, 0, 0, c.path);
        user.window(kWindow)
            .press("?DASTAGALL")
            .press("?CONDITIONALPROGRESS")
            .press("?UNCONDITIONALPROGRESS")
            .press("?PRINT")
            .answer(1, "FormMaker filename: " + c.path + c.refusal)
            .window("Generating Report")
            .inspect([](rt::Window& w) { EXPECT_EQ(w.procedure(), "PrintUnconditionalA"); })
            .window("Print Preview")
            .inspect([](rt::Window& w) { EXPECT_EQ(w.control("?PageOf").text, "Page 1 of 2"); })
            .press("?Close")
            .window(kWindow)
            .press("?CLOSE");
        LimitLienWaivers();
        EXPECT_TRUE(user.finished()) << user.pendingSteps();
    }
}

// "Print Report Directly to Default Printer" prints without preview once.
TEST_F(LienWaiverWindow, ADirectPrintIsForOnePrintOnly) {
    format(1, 1, 1, 1);
    user.window(kWindow)
        .press("?CONDITIONALPROGRESS")
        .press("?DASTAGALL")
        .rightClick("?PRINT")
        .answerPopup(2)
        .window("Printing Report")
        .inspect([](rt::Window& w) { EXPECT_EQ(w.procedure(), "PrintConditionalA"); })
        .window(kWindow)
        .press("?CLOSE");
    LimitLienWaivers();
    EXPECT_EQ(GLO.PRINTPREVIEW, 1);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path() / "Spool"), {}), 1);
}

// A direct print the window refuses (no type ticked) is over too: the next
// print of the window previews.
TEST_F(LienWaiverWindow, ARefusedDirectPrintLeavesThePreviewOn) {
    format(1, 1, 1, 1);
    user.window(kWindow)
        .press("?DASTAGALL")
        .rightClick("?PRINT")
        .answerPopup(2)
        .answer(1, "Please select which Lien Waiver type(s) to print.")
        .inspect([](rt::Window&) { EXPECT_EQ(GLO.PRINTPREVIEW, 1); })
        .press("?CONDITIONALPROGRESS")
        .press("?PRINT")
        .window("Generating Report")
        .window("Print Preview")
        .press("?Close")
        .window(kWindow)
        .press("?CLOSE");
    LimitLienWaivers();
    EXPECT_EQ(GLO.PRINTPREVIEW, 1);
}

// The first opening makes "Lien Waivers" with every type on form A.
TEST_F(LienWaiverWindow, TheFirstOpeningMakesTheFormat) {
    user.window(kWindow).press("?CLOSE");
    LimitLienWaivers();
    EXPECT_EQ(sql("SELECT PayStatusOpen || PayStatusReady || PayStatusPaid || PayStatusAsOf FROM APLIMITS "
                  "WHERE Report = 'Lien Waivers'"),
              "1111\n");
}

// An amount typed into the list is written to its row; one that does not fit
// is refused in the cell and nothing is written.
// Any amount a waiver can store shows whole, the widest of either sign
// included, never as "#".
TEST_F(LienWaiverWindow, TheWidestAmountsShowWhole) {
    waiver({.check = "7001", .amount = "-9999999999999.99", .disputed = "9999999999999.99"});
    user.window(kWindow)
        .inspect([](rt::Window& w) {
            const rt::ListBox& list = w.control("?LIST").list();
            int found = 0;
            for (int row = 1; row <= list.rowCount(); ++row)
                if (rt::CLIP(rt::LEFT(list.cell(row, 5), 30)) == "-9,999,999,999,999.99") {
                    ++found;
                    EXPECT_EQ(rt::CLIP(rt::LEFT(list.cell(row, 7), 30)), "9,999,999,999,999.99");
                }
            EXPECT_EQ(found, 1);
        })
        .press("?CLOSE");
    LimitLienWaivers();
}

TEST_F(LienWaiverWindow, AmountsAreChangedInTheList) {
    user.window(kWindow)
        .press("?CHANGE")
        .type("?LIST[1,5]", "250.75")
        .key("?LIST[1,5]", rt::keys::Enter)
        .inspect([](rt::Window& w) { EXPECT_EQ(rt::CLIP(rt::LEFT(w.control("?LIST").list().cell(1, 5), 16)), "250.75"); })
        .press("?CHANGE")
        .type("?LIST[1,5]", "12345678901234567890")
        .answer(1, "'12345678901234567890' cannot be taken here.|This field takes a number from "
                   "-9,999,999,999,999.99 to 99,999,999,999,999.99 with at most 2 decimal places.")
        .key("?LIST[1,5]", rt::keys::Enter)
        .key("?LIST[1,5]", rt::keys::Esc)
        .press("?CLOSE");
    LimitLienWaivers();
    EXPECT_EQ(sql("SELECT Amount FROM APLIEN WHERE RecordID = " + std::to_string(recent)), "25075\n");
}

}  // namespace
}  // namespace lientest
