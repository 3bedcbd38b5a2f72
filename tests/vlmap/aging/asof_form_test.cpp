// The open-as-of format's form: a new format's title and defaults, the cut-off
// period's bounds and label, the selections' controls, Load Defaults keeping
// the lists, the narrower window without job costing, another user's locked
// format still printing, and jobs typed by name.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "classlib/requests.h"
#include "runtime/date.h"
#include "runtime/store/errors.h"
#include "runtime/text.h"
#include "runtime/window/window.h"
#include "suite/books/books.h"
#include "suite/data/call_log.h"
#include "suite/data/gl_files.h"
#include "suite/data/globals.h"
#include "suite/data/invoice_files.h"
#include "suite/data/jc_files.h"
#include "suite/data/payment_files.h"
#include "suite/data/report_files.h"
#include "suite/data/system_files.h"
#include "suite/data/vendor_files.h"
#include "support/list_rows.h"
#include "support/opened_files.h"
#include "../reports/reports_fixture.h"
#include "typed_range.h"
#include "vlmap/aging/asof_formats.h"

namespace {

constexpr const char* kBrowse = "Accounts Payable Open AS OF Listing";

class AsOfForm : public reportstest::ReportsTest {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(open({&API, &APV, &GLF, &GLM, &JCH, &APD, &APIP, &EXP})); }

    static uint32_t addFormat(const std::string& title, const std::string& owner = "ABC", uint8_t locked = 0) {
        vlmtest::OpenedFiles files{&APL};
        APL.CLEAR();
        vlmap::SetAsOfDefaults();
        APL.ReportTitle = title;
        APL.ReportFormat = "Su";
        APL.UserID = owner;
        APL.Locked = locked;
        EXPECT_EQ(APL.ADD(), 0) << rt::ERROR();
        return APL.LimitID;
    }
    static APLIMITSRecord stored(uint32_t number) {
        vlmtest::OpenedFiles files{&APL};
        APL.CLEAR();
        APL.LimitID = number;
        EXPECT_EQ(APL.GET(APL.key("KEYLIMITID")), 0) << rt::ERROR();
        return APL.record();
    }
    static void addPeriod(uint16_t period, const std::string& description, const char* status = "O") {
        vlmtest::OpenedFiles files{&GLF};
        GLF.CLEAR();
        GLF.FiscalPeriod = period;
        GLF.Description = description;
        GLF.Status = status;
        ASSERT_EQ(GLF.ADD(), 0) << rt::ERROR();
    }
    static void addJob(const char* id, const char* name, uint8_t closed = 0, uint8_t active = 1) {
        books::job({.id = id, .name = name, .more = [closed, active](JCHEADERRecord& j) {
                        j.Closed = closed;
                        j.Active = active;
                    }});
    }
    static bool hidden(rt::Window& w, const std::string& use) { return !w.control(use).visible(); }
    static std::string label(rt::Window& w) { return rt::CLIP(w.control("?CutoffFiscalPeriod").text); }
};

// A new format: its title, the family's defaults, every selection "All"
// (no range, no list button) and no period; OK stores it as open-as-of.
TEST_F(AsOfForm, ANewFormatTakesTheFamilysDefaults) {
    user.window(kBrowse)
        .press("?Insert:2")
        .window("Inserting an Open AS-OF Listing  (New)")
        .inspect([](rt::Window& w) {
            EXPECT_EQ(APL.ReportFormat.str() + APL.CostCodeTo.str() + APL.InvoicePrintOrder.str() +
                          APL.Orientation.str() + APL.InvoiceType.str(),
                      "StAPPB");
            for (const char* use : {"?APL:VendorFrom", "?EditVendorList", "?AccountFrom", "?EditAccountList",
                                    "?APL:JobTo:Lookup", "?EditJobList"})
                EXPECT_TRUE(hidden(w, use)) << use;
            EXPECT_EQ(label(w), "");
            EXPECT_EQ(APL.BarColor, 14155735);
        })
        .type("?APL:ReportTitle", "Year end")
        .choose("?AccountSelection", "Range")
        .inspect([](rt::Window& w) {
            EXPECT_FALSE(hidden(w, "?AccountFrom"));
            EXPECT_TRUE(hidden(w, "?EditAccountList"));
        })
        .choose("?APL:SelectedJobs", "List")
        .inspect([](rt::Window& w) {
            EXPECT_TRUE(hidden(w, "?APL:JobFrom"));
            EXPECT_FALSE(hidden(w, "?EditJobList"));
        })
        .press("?OK")
        .window(kBrowse)
        .press("?Close");
    BrowseAPAsOfLimits();
    vlmtest::OpenedFiles files{&APL};
    APL.SET();
    ASSERT_EQ(APL.NEXT(), 0);
    EXPECT_EQ(APL.ReportTitle.str(), "Year end");
    EXPECT_EQ(APL.Report.str(), "Open As Of");
    EXPECT_EQ(APL.PayStatusAsOf, 1);
    EXPECT_EQ(APL.JobNonJob.str() + APL.LabelFormat.str(), "BUser");
    EXPECT_EQ(APL.DuplicateNumber, 1);
    EXPECT_EQ(APL.SelectedJobs, 2);
    EXPECT_EQ(APL.ModifyDate, rt::TODAY());
}

// A vendor range stays as typed: a From accepted leaves a To already typed
// alone, whichever entry the clerk typed first.
TEST_F(AsOfForm, ATypedVendorRangeStaysAsTyped) {
    {
        vlmtest::OpenedFiles files{&APV};
        ASSERT_NO_FATAL_FAILURE(agingtest::addRangeVendors());
    }
    agingtest::expectTypedRangesStay([this](const std::vector<agingtest::TypedEntry>& entries) {
        return agingtest::savedRange(user, kBrowse, "Inserting an Open AS-OF Listing  (New)", entries,
                                     [] { BrowseAPAsOfLimits(); });
    });
}

// The spin runs from the first period on file to the last, in file order;
// the label tells a closed or locked period, cut to 20 characters, and a
// period without a record shows none.
TEST_F(AsOfForm, TheCutOffPeriodShowsItsLabel) {
    addPeriod(5, "May 2026");
    addPeriod(3, "March 2026", "C");
    addPeriod(7, "July 2026", "L");
    addPeriod(8, "August 2026 end", "C");
    addPeriod(9, "September 2026");
    const uint32_t number = addFormat("Periods");
    user.window(kBrowse)
        .press("?Change:2")
        .window("Changing an Open AS-OF Listing  (Periods)")
        .inspect([](rt::Window& w) {
            EXPECT_EQ(w.control("?APL:RefFrom").range.low, 5);
            EXPECT_EQ(w.control("?APL:RefFrom").range.high, 9);
        })
        .type("?APL:RefFrom", "3")
        .inspect([](rt::Window& w) { EXPECT_EQ(label(w), "March 2026 (CLOSED)"); })
        .type("?APL:RefFrom", "7")
        .inspect([](rt::Window& w) { EXPECT_EQ(label(w), "July 2026 (LOCKED)"); })
        .type("?APL:RefFrom", "8")
        .inspect([](rt::Window& w) { EXPECT_EQ(label(w), "August 2026 end (CLO"); })
        .type("?APL:RefFrom", "6")
        .inspect([](rt::Window& w) { EXPECT_EQ(label(w), ""); })
        .type("?APL:RefFrom", "9")
        .press("?OK")
        .window(kBrowse)
        .press("?Close");
    BrowseAPAsOfLimits();
    EXPECT_EQ(stored(number).RefFrom.value().toInt(), 9);
}

// Load Defaults resets all but the number and title and keeps the format's
// lists and conditions.
TEST_F(AsOfForm, LoadDefaultsKeepsTheLists) {
    const uint32_t number = addFormat("Kept");
    for (const char* type : {"VendorID", "JobID", "APVendorUD"})
        vlmtest::addListRow({.format = number, .list = type, .number = 4});
    user.window(kBrowse)
        .press("?Change:2")
        .window("Changing an Open AS-OF Listing  (Kept)")
        .press("?LoadDefaults")
        .answer(1, "Confirm Loading Default Limits")
        .press("?OK")
        .window(kBrowse)
        .press("?Close");
    BrowseAPAsOfLimits();
    const APLIMITSRecord saved = stored(number);
    EXPECT_EQ(saved.ReportTitle.str(), "Kept");
    EXPECT_EQ(saved.ReportFormat.str(), "St");
    EXPECT_EQ(saved.PayStatusAsOf, 1);
    vlmtest::OpenedFiles files{&LL};
    LL.SET();
    int rows = 0;
    while (LL.NEXT() == 0) rows += LL.LimitID == number;
    EXPECT_EQ(rows, 3);
}

// Without job costing the invoice type and the jobs stay hidden, the buttons
// move 70 to the left and the window is 70 narrower.
TEST_F(AsOfForm, WithoutJobCostingTheWindowIsNarrower) {
    for (const uint8_t generic : {0, 1}) {
        GENERIC = generic;
        user.window(kBrowse)
            .press("?Insert:2")
            .window("Inserting an Open AS-OF Listing")
            .inspect([generic](rt::Window& w) {
                const int shift = generic ? 70 : 0;
                EXPECT_EQ(w.width(), 472 - shift);
                EXPECT_EQ(w.control("?OK").x, 200 - shift);
                EXPECT_EQ(w.control("?SaveAndPrint").x, 130 - shift);
                EXPECT_EQ(hidden(w, "?APL:InvoiceType"), generic != 0);
                EXPECT_EQ(hidden(w, "?Jobs"), generic != 0);
                EXPECT_EQ(hidden(w, "?JobUD"), generic != 0);
            })
            .press("?Cancel")
            .window(kBrowse)
            .press("?Close");
        BrowseAPAsOfLimits();
    }
}

// Another user's locked format opens with its limits disabled and still
// prints as stored.
TEST_F(AsOfForm, ALockedFormatStillPrints) {
    const uint32_t number = addFormat("Theirs", "XYZ", 1);
    {
        vlmtest::OpenedFiles users{&USR};
        USR.CLEAR();
        USR.USERID = "XYZ";
        ASSERT_EQ(USR.ADD(), 0);
    }
    suite::clearCallLog();
    user.window(kBrowse)
        .press("?Change:2")
        .window("Changing an Open AS-OF Listing  (Theirs)")
        .inspect([](rt::Window& w) { EXPECT_FALSE(w.control("?APL:ReportTitle").enabled()); })
        .press("?SaveAndPrint")
        .window("Generating Report")
        .window("Print Preview")
        .press("?Close")
        .window("Changing an Open AS-OF Listing")
        .press("?Cancel")
        .window(kBrowse)
        .press("?Close");
    BrowseAPAsOfLimits();
    EXPECT_EQ(REPORTFILTER, std::to_string(number));
    EXPECT_EQ(stored(number).ReportTitle.str(), "Theirs");
}

// A job typed by the start of its name: one open, active job fits and is
// taken; three fit and the picker offers them by name; none fits and the job
// lookup opens, closed leaving the text.
TEST_F(AsOfForm, AJobIsFoundByItsName) {
    JOBIDLEN = 3;  // the jobs' ids are three characters long
    addJob("100", "Riverside Clinic");
    addJob("200", "Harbor Tower A");
    addJob("201", "Harbor Tower B");
    addJob("202", "Harbor Tower C");
    addJob("203", "Harbor Tower Old", 1);
    addJob("204", "Harbor Tower Idle", 0, 0);
    struct Case {
        const char* typed;
        const char* job;
        int offered;  // rows in the picker, 0 when it never opened
    };
    for (const Case c : {Case{"riv", "100", 0}, Case{"harbor", "201", 3}, Case{"zzz", "zzz", 0}}) {
        SCOPED_TRACE(c.typed);
        suite::clearCallLog();
        user.window(kBrowse)
            .press("?Insert:2")
            .window("Inserting an Open AS-OF Listing")
            .choose("?APL:SelectedJobs", "Range")
            .type("?APL:JobFrom", c.typed);
        if (c.offered) user.window("Select a Job").choose("?List", 2).press("?Select");
        if (std::string(c.job) == "zzz") user.window("Select a Job").press("?Close");
        user.window("Inserting an Open AS-OF Listing")
            .inspect([&c](rt::Window&) { EXPECT_EQ(APL.JobFrom.str(), c.job); })
            .press("?Cancel")
            .window(kBrowse)
            .press("?Close");
        BrowseAPAsOfLimits();
        if (c.offered) {
            EXPECT_EQ(suite::lastCall("SELECTJOBBYNAME").input("rows"), std::to_string(c.offered));
        }
        EXPECT_EQ(suite::wasCalled("BROWSEJCHEADER"), std::string(c.job) == "zzz");
    }
}

}  // namespace
