// The check-run window: who may open it and when, the counts, the checking
// account's format, the posting advice to the other users, the field
// events, moving checks between the lists, the alignment check, and what
// closing gives back.

#include "vlmap/checkrun/services.h"

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "classlib/requests.h"
#include "runtime/files.h"
#include "runtime/ini.h"
#include "runtime/store/errors.h"
#include "runtime/window/keys.h"
#include "runtime/window/window.h"
#include "suite/books/books.h"
#include "suite/data/access.h"
#include "classlib/file_manager.h"
#include "suite/data/call_log.h"
#include "suite/data/gl_files.h"
#include "suite/data/globals.h"
#include "suite/data/net_users.h"
#include "suite/data/system_files.h"
#include "suite/standin/registry.h"
#include "vlmap/checkforms/services.h"
#include "support/sync_count.h"
#include "check_printing.h"
#include "check_run_fixture.h"

namespace checkruntest {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;


class CheckOptionsTest : public CheckRunCompany {};

TEST_F(CheckOptionsTest, CountsOfChecksEftAndTheHighestNumber) {
    vendorsWithChecks(25, 5);
    user.window("Check Printing")
        .inspect([](rt::Window& w) {
            EXPECT_EQ(shown(w, "?TOTALCHECKS"), "20");
            EXPECT_EQ(shown(w, "?TOTALEFT"), "5");
            EXPECT_EQ(shown(w, "?HIGHESTNUMBER"), "1020");
            EXPECT_EQ(shown(w, "?FIRSTCHECK"), "1001");
            EXPECT_EQ(shown(w, "?ACCOUNTFIELD"), "1010");
            EXPECT_EQ(w.control("?LIST1").list().rowCount(), 25);
            EXPECT_EQ(shown(w, "?TOTALCHECKAMOUNTS"), "$250.00");
            EXPECT_EQ(shown(w, "?POSTINGFPDESC"), "May 2026");
            EXPECT_EQ(shown(w, "?OKBUTTON"), "&Print Checks");
        })
        .press("?INCLUDEEFTINCOUNT")
        .inspect([](rt::Window& w) { EXPECT_EQ(shown(w, "?HIGHESTNUMBER"), "1025"); })
        .press("?CANCELBUTTON");
    CheckOptions();
}

TEST_F(CheckOptionsTest, OnlyEftCountsTheFirstNumber) {
    vendorsWithChecks(3, 3);
    user.window("Check Printing")
        .press("?INCLUDEEFTINCOUNT")
        .inspect([](rt::Window& w) {
            EXPECT_EQ(shown(w, "?TOTALCHECKS"), "0");
            EXPECT_EQ(shown(w, "?TOTALEFT"), "3");
            EXPECT_EQ(shown(w, "?HIGHESTNUMBER"), "1001");
        })
        .press("?CANCELBUTTON");
    CheckOptions();
}

// The window opens only for a user allowed to print checks, only while no
// other check run is under way in the program, and only while no other
// user of the company has a check-run window open; a refusal leaves the
// other window's marks alone.
TEST_F(CheckOptionsTest, WhoMayOpenIt) {
    addStandardPayments();
    setPosted(rows['a'], 12);
    otherUser("OTH", "CO1", "Accounts Payable Checks");
    user.answer(1, "Another Posting In Process");
    CheckOptions();
    EXPECT_THAT(user.messages().back().text,
                HasSubstr("Right now Olive O. is posting Accounts Payable Checks.  You may post"));
    EXPECT_EQ(postedOf(rows['a']), 12u);
    EXPECT_EQ(rowOf("TST"), "/0/0/0");

    ASSERT_EQ(USR.OPEN(), 0);
    USR.USERID = "TST";
    ASSERT_EQ(USR.GET(USR.key("KEYUSERID")), 0);
    USR.PrintChecks = 0;
    ASSERT_EQ(USR.PUT(), 0);
    USR.CLOSE();
    user.answer(1, "Access Denied");
    CheckOptions();
    EXPECT_EQ(user.messages().back().text, "This user is not allowed to print checks.");

    std::atomic<bool> held{false}, done{false};
    std::thread printing([&] {
        vlmap::CheckRunClaim claim;
        held = true;
        while (!done) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    });
    while (!held) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    user.answer(1, "Check Printing");
    CheckOptions();
    done = true;
    printing.join();
    EXPECT_EQ(postedOf(rows['a']), 12u);
}

// Another user posting invoices does not keep the window closed.
TEST_F(CheckOptionsTest, AnotherKindOfPostingDoesNotBlock) {
    otherUser("OTH", "CO1", "Accounts Payable Invoices");
    user.window("Check Printing")
        .inspect([](rt::Window&) { EXPECT_EQ(rowOf("TST"), "Accounts Payable Checks/0/0/0"); })
        .press("?CANCELBUTTON");
    CheckOptions();
    EXPECT_EQ(rowOf("TST"), "/0/0/0");
}

// Closing returns every group handed out to pending: those left in the
// list, those the user chose and the negative one.
TEST_F(CheckOptionsTest, ClosingReturnsEveryMark) {
    addStandardPayments();
    user.window("Check Printing")
        .answer(1, "Payments Not Listed")
        .press("?SELECTVENDOR")
        .choose("?LIST1", 2)
        .press("?ADD")
        .inspect([&](rt::Window& w) {
            EXPECT_EQ(w.control("?LIST2").list().rowCount(), 1);
            EXPECT_EQ(shown(w, "?TOTALCHECKS"), "1");
            EXPECT_EQ(shown(w, "?TOTALEFT"), "0");
            EXPECT_EQ(shown(w, "?TOTALCHECKAMOUNTS2"), "$20.00");
        })
        .press("?CANCELBUTTON");
    CheckOptions();
    for (const auto& [letter, row] : rows) EXPECT_EQ(postedOf(row), letter == 'z' ? 1u : 0u) << letter;
}

// Marks the disk did not confirm (the syncs of the database's log fail) as
// the window lists its checks stand: the user is told so under a title and
// the window works with its checks listed; their return as it closes is told
// the same way.
TEST_F(CheckOptionsTest, MarksTheDiskDidNotConfirmStandAndTheWindowWorks) {
    vendorsWithChecks(2, 0);
    vlmtest::closeFileManagers();
    vlmtest::SyncCount disk;  // the company's files open again on it
    for (cl::FileManager* manager : suite::data::fileManagers()) (void)manager->File().OPEN();
    disk.failLogSyncs(true);
    user.window("Check Printing")
        .answer(1, "Marks Not Confirmed")
        .inspect([](rt::Window& w) {
            EXPECT_EQ(w.control("?LIST1").list().rowCount(), 2);
            EXPECT_FALSE(w.control("?FIRSTCHECK").disabled);
            EXPECT_EQ(shown(w, "?OKBUTTON"), "&Print Checks");
        })
        .press("?CANCELBUTTON")
        .answer(1, "Marks Not Confirmed");
    CheckOptions();
    disk.failLogSyncs(false);
    vlmtest::closeFileManagers();
    ASSERT_EQ(user.messages().size(), 2u);
    EXPECT_THAT(user.messages()[0].text,
                HasSubstr("The checks are listed and their payments marked, but the disk did not confirm the write"));
    EXPECT_THAT(user.messages()[1].text, HasSubstr("The payments of the checks listed are pending again, but"));
    for (const auto& [letter, row] : rows) EXPECT_EQ(postedOf(row), 0u) << letter;
}

TEST_F(CheckOptionsTest, PostingAdviceByMode) {
    struct Case {
        uint8_t mode;
        uint8_t acknowledged;
        std::string ownWhileOpen, otherWhileOpen, alertWhileOpen;
    } cases[] = {
        {0, 0, "Accounts Payable Checks/0/0/0", "/0/0/0", ""},
        {1, 0, "Accounts Payable Checks/1/0/0", "/0/1/0", "1"},
        {2, 1, "Accounts Payable Checks/9/0/0", "/0/1/1", "1"},
    };
    otherUser("OTH", "CO1", "");
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.mode));
        ADVISEPOSTING = c.mode;
        ASSERT_EQ(NET.OPEN(), 0);
        NET.UserID = "OTH";
        NET.CompanyID = "CO1";
        ASSERT_EQ(NET.GET(NET.key("KEYUSERCOMPANY")), 0);
        NET.PostingAlert = 0;
        NET.AlertAcknowledged = c.acknowledged;
        ASSERT_EQ(NET.PUT(), 0);
        NET.CLOSE();
        user.window("Check Printing")
            .inspect([&](rt::Window&) {
                EXPECT_EQ(rowOf("TST"), c.ownWhileOpen);
                EXPECT_EQ(rowOf("OTH"), c.otherWhileOpen);
                EXPECT_EQ(postingAlert(), c.alertWhileOpen);
            })
            .press("?CANCELBUTTON");
        CheckOptions();
        EXPECT_EQ(rowOf("TST"), "/0/0/0");
        if (c.mode != 0) {
            EXPECT_EQ(rowOf("OTH"), "/0/1/0");
            EXPECT_EQ(postingAlert(), "0");
        }
        EXPECT_EQ(suite::wasCalled("GETPOSTINGCLEARANCE"), c.mode == 2);
        suite::clearCallLog();
    }
    // Clearance refused: the window closes at once and takes its advice back.
    ADVISEPOSTING = 2;
    user.window("Check Printing").answer(1, "Posting Not Cleared");
    CheckOptions();
    EXPECT_EQ(rowOf("TST"), "/0/0/0");
    EXPECT_EQ(postingAlert(), "0");
}

// The account's bank set-up decides the format; a 12-character account
// finds its bank row and its next numbers.
TEST_F(CheckOptionsTest, FormatOfTheAccount) {
    addBank("1010", "Default");
    addBank(kLongAccount, "9039L");
    addBank("2020", "Custom");
    addAccount("2020", 3001, 1);
    vendorsWithChecks(1, 0);
    struct Case {
        std::string account, format;
        bool heightShown, summaryEnabled;
        std::string first;
    } cases[] = {
        {"1010", "9085", true, true, "1001"},
        {kLongAccount, "9039L", true, true, "7001"},
        {"2020", "Custom", false, false, "3001"},
    };
    user.window("Check Printing");
    for (const Case& c : cases) {
        user.type("?ACCOUNTFIELD", c.account).inspect([c](rt::Window& w) {
            SCOPED_TRACE(c.account);
            EXPECT_EQ(vlmap::CheckFormatCode.str(), c.format);
            EXPECT_EQ(w.control("?PRINTHEIGHT").visible(), c.heightShown);
            EXPECT_EQ(w.control("?SEPARATECHECKSBYSUB").enabled(), c.summaryEnabled);
            EXPECT_EQ(shown(w, "?FIRSTCHECK"), c.first);
            EXPECT_EQ(ACCOUNTFIELD.str(), c.account);
        });
    }
    user.inspect([](rt::Window& w) { EXPECT_EQ(shown(w, "?PRINTHEIGHT"), "Highest"); }).press("?CANCELBUTTON");
    CheckOptions();
}

TEST_F(CheckOptionsTest, FieldEvents) {
    addLedgerCheck(1, "1010", "1001");
    addLedgerCheck(2, "2020", "1002");
    addStandardPayments();
    suite::PreparedAnswers answers;
    answers.cancel("BROWSEGLMASTER").choose("BROWSEGLFISCAL", [] { GLF.FiscalPeriod = 6; });
    suite::ThreadStandIn installed(answers);
    user.window("Check Printing")
        .answer(1, "Payments Not Listed")
        // The first number on a posted check of this account: a warning; No clears it.
        .type("?FIRSTCHECK", "1001")
        .answer(1, "Duplicate Check Number Warning")
        .inspect([](rt::Window& w) { EXPECT_EQ(shown(w, "?FIRSTCHECK"), "0"); })
        // Another account's check of that number is no warning; Yes keeps it.
        .type("?FIRSTCHECK", "1002")
        .type("?FIRSTCHECK", "1001")
        .answer(2, "Duplicate Check Number Warning")
        .inspect([](rt::Window& w) { EXPECT_EQ(shown(w, "?HIGHESTNUMBER"), "1006"); })
        // An account the ledger lacks opens the lookup; cancelled, it stays.
        .type("?ACCOUNTFIELD", "5555")
        .inspect([](rt::Window& w) { EXPECT_EQ(w.focus(), w.number("?ACCOUNTFIELD")); })
        .type("?ACCOUNTFIELD", "1010")
        // The period lookup; a locked period says so.
        .press("?CALLLOOKUP:2")
        .inspect([](rt::Window& w) { EXPECT_EQ(shown(w, "?POSTINGFPDESC"), "June 202 (LOCKED)"); })
        // Separate checks by job: the lists are loaded again.
        .press("?SEPARATECHECKSBYJOB")
        .answer(1, "Payments Not Listed")
        .inspect([](rt::Window& w) { EXPECT_EQ(w.control("?LIST1").list().rowCount(), 9); })
        .press("?CANCELBUTTON");
    CheckOptions();
    EXPECT_EQ(answers.pending(), 0u);
}

// Checks move between the lists by the arrows, a double click and drag and
// drop; unchecking "Print for Selected Vendors" moves them all back.
TEST_F(CheckOptionsTest, MovingChecksBetweenTheLists) {
    vendorsWithChecks(4, 1);
    auto sizes = [](int avail, int pay) {
        return [=](rt::Window& w) {
            EXPECT_EQ(w.control("?LIST1").list().rowCount(), avail);
            EXPECT_EQ(w.control("?LIST2").list().rowCount(), pay);
        };
    };
    user.window("Check Printing")
        .inspect([](rt::Window& w) { EXPECT_FALSE(w.control("?LIST2").visible()); })
        .doubleClick("?LIST1", {.row = 1})
        .inspect(sizes(4, 0))
        .press("?SELECTVENDOR")
        .doubleClick("?LIST1", {.row = 1})
        .inspect(sizes(3, 1))
        .drag("?LIST1", 1, "?LIST2")
        .inspect(sizes(2, 2))
        .inspect([](rt::Window& w) {
            EXPECT_EQ(w.control("?LIST2").list().cell(1, 2), "Vendor 101");
            EXPECT_EQ(shown(w, "?TOTALCHECKS"), "2");
            EXPECT_EQ(shown(w, "?TOTALCHECKAMOUNTS"), "$20.00");
        })
        .drag("?LIST2", 1, "?LIST1")
        .inspect(sizes(3, 1))
        .press("?ADDALL")
        .inspect(sizes(0, 4))
        .inspect([](rt::Window& w) {
            EXPECT_EQ(shown(w, "?TOTALCHECKS"), "3");
            EXPECT_EQ(shown(w, "?TOTALEFT"), "1");
        })
        .press("?SELECTVENDOR")
        .inspect(sizes(4, 0))
        .inspect([](rt::Window& w) {
            EXPECT_EQ(w.control("?LIST1").list().row(4)[4].icon, vlmap::kEftIcon);
            EXPECT_EQ(w.control("?LIST1").list().row(1)[4].icon, vlmap::kCheckIcon);
        })
        .press("?CANCELBUTTON");
    CheckOptions();
}

// The alignment check prints on check stock and back on plain paper; Yes
// raises the window's next number by one.
TEST_F(CheckOptionsTest, AlignmentCheck) {
    vendorsWithChecks(1, 0);
    prepareCheckPrinting();
    CheckPrintBuilder sample;
    user.window("Check Printing").press("?ALIGNMENT");
    user.window("SwapPaperWindow")
        .inspect([](rt::Window& w) { EXPECT_EQ(w.title, "Switch to Check Stock!"); })
        .press("?CONTINUE");
    printedPass(user);
    user.window("SwapPaperWindow")
        .inspect([](rt::Window& w) { EXPECT_EQ(w.title, "Switch to Plain Paper?"); })
        .press("?CONTINUE");
    user.answer(1, "Increase Check Number?")
        .window("Check Printing")
        .inspect([](rt::Window& w) { EXPECT_EQ(shown(w, "?FIRSTCHECK"), "1002"); })
        .press("?CANCELBUTTON");
    CheckOptions();
    EXPECT_EQ(suite::lastCall("PrintAPChecks").input("DECIMALVARIABLE"), "1");
    EXPECT_EQ(sample.calls(), 1);
    EXPECT_EQ(vlmap::AlignmentInProgress, 0);
}

// Hand payments show below the checks; with no checks the check fields are
// disabled and the button posts the hand payments only.
TEST_F(CheckOptionsTest, HandPaymentsOnly) {
    books::vendor({.id = 5, .name = "Epsilon Eft"});
    addInvoice({.id = 701, .vendor = 5});
    pay({.invoice = 701, .paid = "40", .choice = 1, .handNumber = "5001", .handDate = kDay1});
    user.window("Check Printing")
        .inspect([](rt::Window& w) {
            EXPECT_TRUE(w.control("?HANDCHECKLIST").visible());
            EXPECT_EQ(w.control("?HANDCHECKLIST").list().cell(1, 3), "Ck #5001");
            EXPECT_EQ(shown(w, "?OKBUTTON"), "&Post Hand Payments");
            EXPECT_FALSE(w.control("?FIRSTCHECK").enabled());
            EXPECT_FALSE(w.control("?SELECTVENDOR").enabled());
        })
        .press("?CANCELBUTTON");
    CheckOptions();
}

}  // namespace
}  // namespace checkruntest

namespace checkruntest {
namespace {

// Checks and hand payments both: the lists make room for the hand payments
// and the button prints and posts; a run that stops leaves the window open.
TEST_F(CheckOptionsTest, ChecksAndHandPaymentsAndTheRun) {
    addStandardPayments();
    int designed = 0;
    user.window("Check Printing")
        .answer(1, "Payments Not Listed")
        .inspect([&](rt::Window& w) {
            EXPECT_EQ(shown(w, "?OKBUTTON"), "&Print Checks / Post Hand Payments");
            EXPECT_EQ(w.control("?HANDCHECKLIST").list().rowCount(), 3);
            designed = w.control("?LIST1").height();
        })
        .press("?PREVIEW")
        .answer(1, "Incomplete Checking Account Setup")
        .inspect([](rt::Window& w) { EXPECT_EQ(w.control("?LIST1").list().rowCount(), 7); })
        .press("?CANCELBUTTON");
    CheckOptions();
    EXPECT_EQ(designed, 150 - 60);
    EXPECT_FALSE(suite::wasCalled("POSTINGCONTROL"));
}

}  // namespace
}  // namespace checkruntest

namespace checkruntest {
namespace {

// A taller window gives the room to the lists; the totals and buttons keep
// to the bottom edge.
TEST_F(CheckOptionsTest, TheListsGrowWithTheWindow) {
    vendorsWithChecks(2, 0);
    int listHeight = 0, buttonY = 0;
    user.window("Check Printing")
        .inspect([&](rt::Window& w) {
            listHeight = w.control("?LIST1").height();
            buttonY = w.control("?OKBUTTON").y;
            w.setSize(w.width(), w.height() + 60);
        })
        .key(rt::keys::Tab)
        .inspect([&](rt::Window& w) {
            EXPECT_EQ(w.control("?LIST1").height(), listHeight + 60);
            EXPECT_EQ(w.control("?OKBUTTON").y, buttonY + 60);
        })
        .press("?CANCELBUTTON");
    CheckOptions();
}

}  // namespace
}  // namespace checkruntest
