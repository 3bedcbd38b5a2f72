// The posted invoice analysis formats: the browse of the family, the form's
// defaults and its show, hide and enable rules, OK without a pay status and
// its question, and Load Defaults with the format's lists.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "classlib/requests.h"
#include "runtime/store/errors.h"
#include "runtime/window/window.h"
#include "suite/data/call_log.h"
#include "suite/data/gl_files.h"
#include "suite/data/globals.h"
#include "suite/data/invoice_files.h"
#include "suite/data/jc_files.h"
#include "suite/data/payment_files.h"
#include "suite/data/payroll_files.h"
#include "suite/data/report_files.h"
#include "suite/data/system_files.h"
#include "suite/data/vendor_files.h"
#include "support/list_rows.h"
#include "support/opened_files.h"
#include "../reports/reports_fixture.h"
#include "typed_range.h"
#include "vlmap/aging/aging_formats.h"
#include "vlmap/aging/asof_formats.h"

namespace {

// Scripted steps find a window by its title, so these have to match to the character, the three
// spaces before "(New)" included.
constexpr const char* kBrowse = "Posted Invoice Analysis";
constexpr const char* kInserting = "Inserting a Posted Invoice Analysis   (New)";

// A test here first writes the whole script of a user's steps and then calls the browse, which
// plays it. The checks inside inspect run while that window is up and see the live APL record; the
// checks after the call see what was saved.
class AgingLimits : public reportstest::ReportsTest {
protected:
    // A failed open ends the set-up, and GoogleTest then skips the test body. The format and list
    // files are opened by the helpers that need them.
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(open({&API, &APV, &GLF, &GLM, &JCH, &PRE})); }

    // The defaults go in before the arguments, or they would overwrite the report, title and code.
    // The number is not chosen here; it is read back from the record after ADD.
    static uint32_t addFormat(const std::string& title, const std::string& report = vlmap::kAgingReport,
                              const std::string& code = "St") {
        vlmtest::OpenedFiles files{&APL};
        APL.CLEAR();
        vlmap::SetAgingDefaults();
        APL.Report = report;
        APL.ReportTitle = title;
        APL.ReportFormat = code;
        EXPECT_EQ(APL.ADD(), 0) << rt::ERROR();
        return APL.LimitID;
    }
    // Reads the format back by number and returns a copy, which stays good after the file closes
    // and the APL record moves on.
    static APLIMITSRecord stored(uint32_t number) {
        vlmtest::OpenedFiles files{&APL};
        APL.CLEAR();
        APL.LimitID = number;
        EXPECT_EQ(APL.GET(APL.key("KEYLIMITID")), 0) << rt::ERROR();
        return APL.record();
    }
    // The listed number is always 7: the test looks at which lists remain and whose they are, not
    // at what they hold.
    static void addListRow(uint32_t number, const std::string& type) {
        vlmtest::addListRow({.format = number, .list = type, .number = 7});
    }
    // SET without a key starts from the top of the file, so rows of all formats come back, as text
    // such as "VendorID 3".
    static std::vector<std::string> listRows() {
        vlmtest::OpenedFiles files{&LL};
        std::vector<std::string> rows;
        LL.SET();
        while (LL.NEXT() == 0) rows.push_back(LL.LimitType.str() + " " + std::to_string(LL.LimitID));
        return rows;
    }
    static void addPeriod(uint16_t period, const std::string& description) {
        vlmtest::OpenedFiles files{&GLF};
        GLF.CLEAR();
        GLF.FiscalPeriod = period;
        GLF.Description = description;
        ASSERT_EQ(GLF.ADD(), 0) << rt::ERROR();
    }
    // Asks whether the user can use the control, which also depends on what encloses it; the
    // control's own disabled flag is a different question.
    static bool disabled(rt::Window& w, const char* use) { return !w.control(use).enabled(); }
    static bool hidden(rt::Window& w, const char* use) { return !w.control(use).visible(); }
};

// Only the family's formats show; a favourite goes under the family's name;
// Print runs the report the format names through the server; Close cancels.
TEST_F(AgingLimits, TheBrowseShowsTheFamilyAndPrintsThroughTheServer) {
    // Print really runs the report, which needs these files to exist even though they are empty.
    ASSERT_NO_FATAL_FAILURE(vlmtest::createFiles({&APIP, &APD, &JCM, &JCC, &EXP}));
    const uint32_t aging = addFormat("Monthly", vlmap::kAgingReport, "Su");
    // Same title under another report, so the row count of 1 shows that the browse selects by
    // report and not by title.
    addFormat("Monthly", "Tax Report");
    user.window(kBrowse)
        .inspect([](rt::Window& w) { EXPECT_EQ(w.control("?Browse:1").list().rowCount(), 1); })
        .press("?Favorite")
        .answer(1, "Report Added")
        .press("?Print")
        .window("Generating Report")
        .answer(1, "The primary file has no records!")  // the summary report, with no invoices on file
        .press("?Close");
    BrowseAPAgingLimits();
    EXPECT_EQ(GLOBALRESPONSE, cl::RequestCancelled);
    // The number of the format printed is how the report learns which one to use.
    EXPECT_EQ(REPORTFILTER, std::to_string(aging));
    vlmtest::OpenedFiles files{&ML};
    ML.SET();
    ASSERT_EQ(ML.NEXT(), 0);
    EXPECT_EQ(ML.ReportName.str(), "A/P Posted Invoice Analysis");
}

// A vendor range stays as typed: a From accepted leaves a To already typed
// alone, whichever entry the clerk typed first.
TEST_F(AgingLimits, ATypedVendorRangeStaysAsTyped) {
    {
        vlmtest::OpenedFiles files{&APV};
        ASSERT_NO_FATAL_FAILURE(agingtest::addRangeVendors());
    }
    // The shared check supplies the entries and their order; this function plays them into a new
    // format and returns the range that was saved.
    agingtest::expectTypedRangesStay([this](const std::vector<agingtest::TypedEntry>& entries) {
        return agingtest::savedRange(user, kBrowse, kInserting, entries, [] { BrowseAPAgingLimits(); });
    });
}

// Delete asks and deletes without opening the form, in the aging and the
// open-as-of browses: No keeps the format, Yes deletes it.
TEST_F(AgingLimits, DeleteAsksWithoutTheForm) {
    // The two browses differ in report, procedure and title, and the same steps run on both.
    struct Case {
        const char* report;
        void (*browse)();
        const char* title;
    };
    for (const Case& c : {Case{vlmap::kAgingReport, BrowseAPAgingLimits, kBrowse},
                          Case{"Open As Of", BrowseAPAsOfLimits, "Accounts Payable Open AS OF Listing"}}) {
        SCOPED_TRACE(c.report);
        const uint32_t number = addFormat("Monthly", c.report);
        // 2 is No and 1 is Yes. No comes first, so the format is still there for the Yes.
        for (int answer : {2, 1}) {
            // No form window stands between Delete and the question, so a form opening would break
            // the script.
            user.window(c.title).press("?Delete:2").answer(answer, "Do you want to delete this record?").window(
                c.title).press("?Close");
            c.browse();
            vlmtest::OpenedFiles files{&APL};
            APL.LimitID = number;
            // The format is found after No and missing after Yes.
            EXPECT_EQ(APL.GET(APL.key("KEYLIMITID")) == 0, answer == 2);
        }
    }
}

// A new format's defaults and title; the rules of the report format, the
// dates and the selections as the user chooses; OK without a pay status
// asks for one: "&Other" saves nothing, "&Open and Ready" saves both.
TEST_F(AgingLimits, ANewFormatFollowsItsChoicesAndNeedsAPayStatus) {
    user.window(kBrowse)
        .press("?Insert:2")
        .window(kInserting)
        .inspect([](rt::Window& w) {
            // Each flag is 0 or 1, so a sum of 2 means both are on.
            EXPECT_EQ(APL.PayStatusOpen + APL.PayStatusReady, 2);
            EXPECT_EQ(APL.ReportFormat.str() + APL.InvoicePrintOrder.str() + APL.CostCodeTo.str() +
                          APL.JobNonJob.str() + APL.InvoiceType.str() + APL.PrintOrder.str() +
                          APL.DateLimitType.str() + APL.LabelFormat.str(),
                      "StPABBBIUser");
            EXPECT_EQ(APL.UserID.str(), "ABC");
            // The range entries and the list button wait for a choice of "Range" or a list; the
            // date choices wait until dates are selected.
            EXPECT_TRUE(hidden(w, "?APL:VendorFrom"));
            EXPECT_TRUE(hidden(w, "?EditVendorList"));
            EXPECT_TRUE(disabled(w, "?APL:DateLimitType"));
            EXPECT_FALSE(hidden(w, "?JobLimits"));
        })
        .type("?APL:ReportTitle", "Co-payees")
        .choose("?APL:SelectedVendors", "Range")
        .choose("?APL:ReportFormat", "Co-Payee")
        .inspect([](rt::Window& w) {
            EXPECT_FALSE(hidden(w, "?APL:VendorFrom"));
            // The co-payee report has no use for these choices, so they close together.
            for (const char* use : {"?APL:InvoicePrintOrder", "?APL:PayStatusOpen", "?DateByDue", "?APL:SeparateByJob",
                                    "?CashProjection", "?RetentionInAging", "?NetOfDiscounts", "?VendorType:Both"})
                EXPECT_TRUE(disabled(w, use)) << use;
        })
        .choose("?APL:ReportFormat", "Aged Open")
        .inspect([](rt::Window& w) {
            EXPECT_TRUE(disabled(w, "?APL:PayStatusPaid"));
            // Reads the control's own flag, because disabled() would still say yes: the dates
            // around it are not selected yet.
            EXPECT_FALSE(w.control("?DateByDue").disabled);  // open again, in dates not yet selected
        })
        .choose("?APL:ReportFormat", "Totals Only")
        .inspect([](rt::Window& w) { EXPECT_EQ(w.control("?APL:SeparateByJob").text, "Total For Each New Job"); })
        .press("?APL:SelectedDates")
        .choose("?APL:DateLimitType", "Limit by Due Date:")
        .inspect([](rt::Window& w) {
            // A limit by due date opens the presets, and the typed dates stay open while the
            // preset is "User". Choosing 31-60 closes them, since the preset then sets the range.
            EXPECT_FALSE(disabled(w, "?DueDatePreset"));
            EXPECT_FALSE(disabled(w, "?APL:DateFrom"));
        })
        .choose("?DueDatePreset", "31-60")
        .inspect([](rt::Window& w) { EXPECT_TRUE(disabled(w, "?APL:DateFrom")); })
        .choose("?APL:DateLimitType", "Limit by Invoice Date")
        .inspect([](rt::Window& w) {
            // Leaving the due date closes the presets and gives the typed dates back, even though
            // 31-60 is still the preset chosen.
            EXPECT_TRUE(disabled(w, "?DueDatePreset"));
            EXPECT_FALSE(disabled(w, "?APL:DateFrom"));
        })
        .choose("?APL:JobNonJob", "Non Job Invoices Only")
        .inspect([](rt::Window& w) { EXPECT_TRUE(disabled(w, "?APL:SelectedJobs")); })
        .press("?APL:PayStatusOpen")
        .press("?APL:PayStatusReady")
        .press("?OK")
        .window("Posted Invoice Analysis")
        .inspect([](rt::Window& w) { EXPECT_TRUE(disabled(w, "?Historical")); })  // no period on file
        .press("?Other")
        .answer(2, "Would you like to view the help file?")
        .window(kInserting)
        .press("?OK")
        .window("Posted Invoice Analysis")
        .press("?OpenAndReady")
        .window(kBrowse)
        .press("?Close");
    BrowseAPAgingLimits();
    vlmtest::OpenedFiles files{&APL};
    APL.SET();
    // The first NEXT has to find the one format saved; the second, below, has to fail.
    ASSERT_EQ(APL.NEXT(), 0);
    EXPECT_EQ(APL.ReportTitle.str(), "Co-payees");
    EXPECT_EQ(APL.ReportFormat.str(), "To");
    // The user had switched both off, so it is the answer "&Open and Ready" that turned them on
    // again.
    EXPECT_EQ(APL.PayStatusOpen + APL.PayStatusReady, 2);
    EXPECT_EQ(APL.ModifyDate, rt::TODAY());
    EXPECT_NE(APL.NEXT(), 0);  // "&Other" saved nothing
}

// The question's period: one on file opens "&Historical" (not for the
// detailed report); Refresh finds the latest when none has the number typed.
TEST_F(AgingLimits, AHistoricalPayStatusTakesAFiscalPeriod) {
    // Two periods, so that the latest, 12, differs from the one typed first.
    addPeriod(11, "November 2025 and after");
    addPeriod(12, "December 2025");
    struct Case {
        const char* code;
        bool historical;
    };
    for (const Case c : {Case{"St", true}, Case{"De", false}}) {
        SCOPED_TRACE(c.code);
        const uint32_t number = addFormat("Past", vlmap::kAgingReport, c.code);
        user.window(kBrowse)
            .press("?Change:2")
            .window("Changing a Posted Invoice Analysis  (Past)")
            .press("?APL:PayStatusOpen")
            .press("?APL:PayStatusReady")
            .press("?OK")
            .window("Posted Invoice Analysis")
            .type("?OopsFiscalPeriod", "11")
            .inspect([&](rt::Window& w) {
                // The label shows the first ten characters of the description: "November 2" of
                // "November 2025 and after".
                EXPECT_EQ(w.control("?OopsFiscalPeriodLabel").text, "November 2");
                EXPECT_EQ(disabled(w, "?Historical"), !c.historical);
            })
            .type("?OopsFiscalPeriod", "40")
            .inspect([](rt::Window& w) { EXPECT_EQ(w.control("?OopsFiscalPeriodLabel").text, "December 2"); });
        // The detailed report keeps Historical closed, so its script has to leave the question by
        // another answer.
        if (c.historical)
            user.press("?Historical");
        else
            user.press("?Paid");
        user.window(kBrowse).press("?Close");
        BrowseAPAgingLimits();
        const APLIMITSRecord saved = stored(number);
        EXPECT_EQ(saved.PayStatusAsOf, c.historical ? 1 : 0);
        EXPECT_EQ(saved.PayStatusPaid, c.historical ? 0 : 1);
        // RefFrom carries the period. The 40 typed is not on file and the latest, 12, took its
        // place; it is saved with "&Paid" too.
        EXPECT_EQ(saved.RefFrom.value().toText(), "12.00");
        // Removes the format, so that the next round's Change finds its own format as the one row
        // in the browse.
        vlmtest::OpenedFiles files{&APL};
        APL.CLEAR();
        APL.LimitID = number;
        ASSERT_EQ(APL.GET(APL.key("KEYLIMITID")), 0);
        ASSERT_EQ(APL.DELETE(), 0);
    }
}

// Load Defaults resets the format but its title and removes its lists and
// conditions at once (a Cancel afterwards keeps them removed), leaving
// another format's.
TEST_F(AgingLimits, LoadDefaultsRemovesTheFormatsLists) {
    // "De" differs from the default "St", which makes the reset visible below.
    const uint32_t number = addFormat("Kept title", vlmap::kAgingReport, "De");
    const uint32_t other = addFormat("Other");
    // Two lists and two user-defined conditions: all four are rows of the same file, told apart by
    // type.
    for (const char* list : {"VendorID", "JobID", "APVendorUD", "JCHeaderUD"}) addListRow(number, list);
    addListRow(other, "VendorID");
    user.window(kBrowse)
        .press("?Change:2")
        .window("Changing a Posted Invoice Analysis  (Kept title)")
        .press("?LoadDefaults")
        .answer(1, "Confirm Loading Default Limits")
        .inspect([](rt::Window&) {
            // The title is kept while the report format is back at its default, both seen in the
            // form before Cancel.
            EXPECT_EQ(APL.ReportTitle.str(), "Kept title");
            EXPECT_EQ(APL.ReportFormat.str(), "St");
        })
        .press("?Cancel")
        .window(kBrowse)
        .press("?Close");
    BrowseAPAgingLimits();
    // One row left, the other format's, so the removal went by format number and Cancel did not
    // bring the rows back.
    EXPECT_EQ(listRows(), std::vector<std::string>{"VendorID " + std::to_string(other)});
}

// Without job costing the job and type choices never show.
TEST_F(AgingLimits, GenericModeHidesTheJobChoices) {
    // Set before the browse opens, so the form sees it from the start.
    GENERIC = 1;
    user.window(kBrowse)
        .press("?Insert:2")
        .window(kInserting)
        .inspect([](rt::Window& w) {
            for (const char* use : {"?APL:JobNonJob", "?JobLimits", "?APL:InvoiceType", "?VendorType"})
                EXPECT_TRUE(hidden(w, use)) << use;
            // The format options still show, so it is the job choices that are hidden and not the
            // whole form.
            EXPECT_FALSE(hidden(w, "?FormatOptions"));
        })
        .press("?Cancel")
        .window(kBrowse)
        .press("?Close");
    BrowseAPAgingLimits();
}

}  // namespace
