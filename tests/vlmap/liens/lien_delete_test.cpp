// Deleting lien waivers: the previous runs' rows within the ranges chosen,
// the tagged rows whatever their run, the entry checks and their lookups,
// another user's transaction, and a deletion killed halfway.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "lien_books.h"
#include "runtime/store/child_process.h"
#include "runtime/store/errors.h"
#include "runtime/store/transaction.h"
#include "runtime/text.h"
#include "runtime/window/keys.h"
#include "runtime/window/window.h"
#include "suite/data/globals.h"
#include "suite/data/globals_queues.h"
#include "suite/data/jc_files.h"
#include "suite/data/payment_files.h"
#include "suite/data/system_files.h"
#include "suite/standin/registry.h"
#include "support/opened_files.h"
#include "vlmap/liens/services.h"

namespace lientest {
namespace {

constexpr const char* kWindow = "Delete Lien Waivers";
const rt::Date T = checkbooks::June30;

std::string date(rt::Date d) { return rt::FORMAT(static_cast<long long>(d), "@d1"); }

class LienDelete : public LienBooks {
protected:
    // The signed-on user may look vendors up.
    void SetUp() override {
        LienBooks::SetUp();
        vlmtest::OpenedFiles files{&USR};
        USR.CLEAR();
        USR.USERID = "ABC";
        USR.VendorAccess = 1;
        ASSERT_EQ(USR.ADD(), 0) << rt::ERROR();
    }
    // Previous runs: A (vendor 12, J1), B (13, J2), C (14, J1, undated);
    // most recent run: D (13, J1). Answers their ids in that order.
    std::vector<uint32_t> rows() {
        {
            vlmtest::OpenedFiles files{&APLW};
            APLW.SET();
            while (APLW.NEXT() == 0) EXPECT_EQ(APLW.DELETE(), 0) << rt::ERROR();
        }
        return {waiver({.vendor = 12, .check = "A", .job = "J1", .current = 0, .checkDate = T - 10, .cutoff = T - 20}),
                waiver({.vendor = 13, .check = "B", .job = "J2", .current = 0, .checkDate = T - 5, .cutoff = T - 15}),
                waiver({.vendor = 14, .check = "C", .job = "J1", .current = 0, .checkDate = 0, .cutoff = 0}),
                waiver({.vendor = 13, .check = "D", .job = "J1", .current = 1, .checkDate = T - 5, .cutoff = T - 15})};
    }
    // The checks of the rows left, in order.
    std::string left() const {
        return sql("SELECT COALESCE(group_concat(CheckNumber, ''), '') FROM (SELECT CheckNumber FROM APLIEN "
                   "ORDER BY CheckNumber)");
    }
    // Proceed, confirmed, and the count told.
    void proceed(const std::string& deleted) {
        user.press("?PROCEED")
            .answer(1, "Are you sure you want to delete lien waiver records from previous check runs?")
            .answer(1, "The program has deleted " + deleted + " Lien Waivers.");
    }
};

// Only previous runs' rows that pass every range checked go: no box takes
// them all; a vendor range whose To is 0 takes none; empty dates take only
// undated rows; all three ranges together take only rows within each.
TEST_F(LienDelete, ThePreviousRunsWithinEveryRangeChecked) {
    struct Case {
        const char* what;
        std::function<void()> limits;
        const char* deleted;
        const char* left;
    };
    const std::vector<Case> cases = {
        {"no box", [] {}, "3", "D\n"},
        {"vendor To 0", [this] { user.press("?SELECTVENDORS").type("?VENDORFROM", "12"); }, "0", "ABCD\n"},
        {"empty dates", [this] { user.press("?SELECTDATES"); }, "1", "ABD\n"},
        {"all three",
         [this] {
             user.press("?SELECTDATES")
                 .choose("?DATETYPE", "Limit by Cutoff Date")
                 .type("?DATEFROM", date(T - 20))
                 .type("?DATETO", date(T - 15))
                 .press("?SELECTVENDORS")
                 .type("?VENDORFROM", "12")
                 .type("?VENDORTO", "13")
                 .press("?SELECTJOBS")
                 .type("?JOBFROM", "J1")
                 .type("?JOBTO", "J1");
         },
         "1", "BCD\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        rows();
        user.window(kWindow);
        c.limits();
        proceed(c.deleted);
        LimitLienDelete();
        EXPECT_EQ(left(), c.left);
        EXPECT_TRUE(user.finished()) << user.pendingSteps();
    }
}

// Tagged rows go whatever their run, the ranges aside; an id whose row is
// gone counts for nothing; every tag is used up. Without tags, or when the
// user says No, nothing goes and the window stays.
TEST_F(LienDelete, TheTaggedRowsWhateverTheirRun) {
    const std::vector<uint32_t> id = rows();
    user.window(kWindow)
        .press("?DELETETAGGED")
        .inspect([](rt::Window& w) {
            EXPECT_FALSE(w.control("?SELECTDATES").enabled());
            EXPECT_FALSE(w.control("?JOBTO").enabled());
        })
        .press("?PROCEED")
        .answer(2, "Confirm Delete")
        .press("?PROCEED")
        .answer(1, "Confirm Delete")
        .answer(1, "No Lien Waiver Records have been tagged.")
        .press("?CLOSE");
    LimitLienDelete();
    EXPECT_EQ(left(), "ABCD\n");

    for (uint32_t tag : {id[1], id[3], id[3] + 100}) {
        TAGQUE.TAGQUE = tag;
        TAGQUE.add();
    }
    user.window(kWindow).press("?SELECTVENDORS").press("?DELETETAGGED");
    proceed("2");
    LimitLienDelete();
    EXPECT_EQ(left(), "AC\n");
    EXPECT_EQ(TAGQUE.records(), 0u);
}

// A vendor or job not on file opens its browse: a choice takes its place, a
// cancel keeps the cursor in the entry. The "..." buttons and F2 open the
// browses and calendars on the entry's value. Close deletes nothing.
TEST_F(LienDelete, EntriesAreCheckedAgainstTheirFiles) {
    rows();
    suite::PreparedAnswers answers;
    answers.choose("BROWSEJCHEADER", [] { JCH.JobID = "J2"; }).cancel("BROWSEJCHEADER");
    suite::ThreadStandIn installed(answers);
    const auto shows = [](const char* use, const char* text) {
        return [=](rt::Window& w) { EXPECT_EQ(rt::CLIP(rt::LEFT(w.control(use).text, 20)), text) << use; };
    };
    user.window(kWindow)
        .press("?SELECTVENDORS")
        .press("?SELECTJOBS")
        .press("?SELECTDATES")
        .type("?VENDORFROM", "77")
        .window("Accounts Payable Vendors")
        .press("?Close")
        .window(kWindow)
        .inspect([](rt::Window& w) { EXPECT_EQ(w.focus(), w.number("?VENDORFROM")); })
        .inspect(shows("?VENDORFROM", "77"))
        .type("?VENDORTO", "0")
        .press("?CALLLOOKUP:2")
        .window("Accounts Payable Vendors")
        .choose("?Browse:1", 2)
        .press("?Select")
        .window(kWindow)
        .inspect(shows("?VENDORTO", "14"))
        .type("?JOBFROM", "J7")
        .inspect(shows("?JOBFROM", "J2"))
        .key("?JOBTO", rt::keys::F2)
        .inspect(shows("?JOBTO", ""))
        .key("?DATEFROM", rt::keys::F2)
        .answerDate(T - 3)
        .inspect(shows("?DATEFROM", "6/27/26"))
        .press("?CLOSE");
    LimitLienDelete();
    EXPECT_EQ(answers.pending(), 0u);
    EXPECT_EQ(left(), "ABCD\n");
}

// Another program holds the waivers past the five seconds' wait: the user
// is told, nothing is deleted, and the window stays for another try.
TEST_F(LienDelete, AnotherUsersTransactionDeletesNothing) {
    rows();
    storetest::StoppedChild holder([] { return APLW.OPEN() == 0 && rt::LOGOUT(1, {APLW}); });
    ASSERT_TRUE(holder.done());
    user.window(kWindow)
        .press("?PROCEED")
        .answer(1, "Confirm Delete")
        .answer(1, "The lien waivers are in use by another user.")
        .press("?CLOSE");
    LimitLienDelete();
    holder.kill();
    EXPECT_EQ(left(), "ABCD\n");
}

// A deletion killed halfway, once others see rows gone, leaves every row:
// the next user of the file finds the dead transaction and undoes it.
TEST_F(LienDelete, ADeletionKilledHalfwayLeavesEveryRow) {
    constexpr int kRows = 300;
    for (int n = 0; n < kRows; ++n) waiver({.vendor = 12, .check = std::to_string(n), .current = 0});
    const bool stopped = checkbooks::killOnceSeen(
        dir.file("company.db"),
        [] {
            rt::ScriptedUser child;
            rt::ThreadUserPort port{child};
            child.window(kWindow).press("?PROCEED").answer(1, "Confirm Delete");
            LimitLienDelete();
        },
        "SELECT COUNT(*) < " + std::to_string(kRows) + " FROM APLIEN");
    EXPECT_TRUE(stopped) << "the deletion was not seen halfway";
    {
        vlmtest::OpenedFiles files{&APLW};
        ASSERT_TRUE(rt::LOGOUT(5, {APLW})) << rt::ERROR();
        ASSERT_EQ(rt::ROLLBACK(), 0);
    }
    EXPECT_EQ(sql("SELECT COUNT(*) FROM APLIEN"), std::to_string(kRows) + "\n");
}

}  // namespace
}  // namespace lientest
