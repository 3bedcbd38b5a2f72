// The aging reports' frame: the selection text of a format, the fill over
// posted books (payments by check, the paid-date, manager and user-defined
// limits, the discount repair), the due-date presets and the ageing rule.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "runtime/date.h"
#include "runtime/store/errors.h"
#include "suite/books/books.h"
#include "suite/books/rows.h"
#include "suite/data/globals.h"
#include "suite/data/invoice_files.h"
#include "suite/data/jc_files.h"
#include "suite/data/payment_files.h"
#include "suite/data/report_files.h"
#include "suite/data/system_files.h"
#include "suite/data/vendor_files.h"
#include "suite/misc/check_books.h"
#include "support/books_audit.h"
#include "support/company_folder.h"
#include "support/opened_files.h"
#include "support/sign_on.h"
#include "aging_books.h"
#include "vlmap/aging/aging_frame.h"
#include "vlmap/aging/aging_totals.h"
#include "vlmap/frame/formats/report_globals.h"
#include "vlmap/frame/lifecycle.h"

namespace {

using vlmap::AgingFilter;
using agingtest::T;

// Amounts are read from text, so an expected 0.30 is the decimal 0.30 and not the nearest binary
// fraction.
rt::Decimal dec(const char* text) { return rt::Decimal::fromText(text); }

// The format the tests start from: the three pay statuses on and the other limits untouched, so a
// test sets just the limit it is about. Its number, 7, is the one the listRow(7, ...) calls file
// their rows under; a test that changes LimitID changes which lists the filter reads.
APLIMITSRecord allStatuses() {
    APLIMITSRecord f;
    f.LimitID = 7;
    f.PayStatusOpen = f.PayStatusReady = f.PayStatusPaid = 1;
    return f;
}

// The helpers work through globals: a format goes into APL.record(), the text comes back in
// AgingFilter and the entries in PayablesQueue. Tests read these after a helper has returned, so
// another run in between changes what they see.
class AgingFrame : public agingtest::AgingBooks {
protected:
    // Takes the text from the global AgingFilter, not from what BuildAgingFilter returns; that
    // value is what fill() passes on as the lead. The format has to be in APL.record() before the
    // call, and the list file open, since a list limit writes the format's rows into the text.
    static std::string filterOf(const APLIMITSRecord& format) {
        vlmtest::OpenedFiles files{&LL};
        APL.record() = format;
        vlmap::BuildAgingFilter(T);
        return AgingFilter;
    }
    // The invoices the format selects, by id, in fill order.
    static std::vector<uint32_t> fill(const APLIMITSRecord& format, bool repair = false) {
        // Open for this call; the queues stay filled afterwards, which lets a test go on to
        // FindPayable and FirstCheck.
        vlmtest::OpenedFiles files{&API, &APV, &APIP, &APD, &JCH, &JCM, &LL};
        APL.record() = format;
        // The filter is built as an argument, so AgingFilter is in place before the fill starts. T
        // is the day the due-date presets count back from.
        vlmap::FillPayablesQueue({.lead = vlmap::BuildAgingFilter(T), .repairDiscounts = repair});
        // The second half of a run: the expectations on paid-date and user-defined limits hold for
        // the queue as it stands after this call, not straight after the fill.
        vlmap::ApplyPaidDateAndUserDefinedLimits();
        std::vector<uint32_t> ids;
        // Positions start at 1 and the first get that fails ends the loop. The fields then still
        // hold the last entry, and tests with a single invoice left read them straight after
        // fill().
        for (std::size_t i = 1; vlmap::PayablesQueue.get(i); ++i) ids.push_back(vlmap::PayablesQueue.PQINVOICEID);
        return ids;
    }
    // Reads the invoice afresh by its key, so a test can tell a repair written to the file from
    // one that exists in the queue alone.
    static rt::Decimal discountTaken(uint32_t invoice) {
        vlmtest::OpenedFiles files{&API};
        API.CLEAR();
        API.InvoiceID = invoice;
        // An EXPECT, because ASSERT returns without a value and this function has one to give.
        EXPECT_EQ(API.GET(API.key("KEYINVOICEID")), 0);
        return API.DiscountTaken;
    }

};

// The text is compared whole, spaces and brackets included. The status part is last when a vendor,
// job or period limit leads, and the remaining limits follow it in a fixed order joined by "and".
TEST_F(AgingFrame, TheSelectionTextOfAFormat) {
    listRow(7, "JobID", "J1");
    listRow(7, "JobID", "O'Neil");
    // On file but in none of the texts below: the vendor case sets a range, 10 to 20, and a range
    // does not read the list.
    listRow(7, "VendorID", "", 12);
    listRow(7, "APAccounts", "2000");
    // Flags O and U together are the unpaid invoices. Open and ready divide them by amounts
    // waiting to post: both zero is open, either one not zero is ready. With both statuses chosen
    // the division is not needed, and the text tests the flags alone.
    const std::string open = "(UPPER(API:PayStatusFlag)='O' or UPPER(API:PayStatusFlag)='U' )";
    struct Case {
        const char* name;
        std::function<void(APLIMITSRecord&)> shape;
        std::string filter;
    };
    const std::vector<Case> cases{
        {"every status, no limit", [](APLIMITSRecord&) {},
         " ( UPPER(API:PayStatusFlag)='O' or UPPER(API:PayStatusFlag)='U' or UPPER(API:PayStatusFlag)='P')"},
        {"open only", [](APLIMITSRecord& f) { f.PayStatusReady = f.PayStatusPaid = 0; },
         " ( (" + open + " and (API:PendingPayments=0 and API:RetentionToBePosted=0)))"},
        {"ready and paid", [](APLIMITSRecord& f) { f.PayStatusOpen = 0; },
         " ( (" + open + " and (API:PendingPayments <> 0 or API:RetentionToBePosted <> 0)) or "
                        "UPPER(API:PayStatusFlag)='P')"},
        {"no status selects nothing",
         [](APLIMITSRecord& f) { f.PayStatusOpen = f.PayStatusReady = f.PayStatusPaid = 0; }, " 0=1"},
        {"vendors lead",
         [](APLIMITSRecord& f) { f.SelectedVendors = 1, f.VendorFrom = 10, f.VendorTo = 20, f.PayStatusPaid = 0; },
         " API:VendorID>=10 and API:VendorID<=20 and ( UPPER(API:PayStatusFlag)='O' or "
         "UPPER(API:PayStatusFlag)='U')"},
        {"a job list leads, its quote kept inside the literal",
         [](APLIMITSRecord& f) { f.SelectedJobs = 2, f.PayStatusOpen = f.PayStatusReady = 0; },
         " (INLIST(UPPER(API:JobID), 'J1', 'O''Neil', '0')) and ( UPPER(API:PayStatusFlag)='P')"},
        {"periods lead", [](APLIMITSRecord& f) { f.SelectedFP = 1, f.FPFrom = 5, f.FPTo = 6, f.PayStatusOpen = f.PayStatusReady = 0; },
         " API:FPPosted>=5 and API:FPPosted<=6 and ( UPPER(API:PayStatusFlag)='P')"},
        {"non-job invoices ignore a job range",
         [](APLIMITSRecord& f) {
             // The job range A to B is set on purpose: with "N" the text asks for a blank job and
             // the range must not appear, since no invoice could meet both.
             f.JobNonJob = "N", f.SelectedJobs = 1, f.JobFrom = "A", f.JobTo = "B", f.PayStatusOpen = f.PayStatusReady = 0;
         },
         " CLIP(API:JobID) = '' and ( UPPER(API:PayStatusFlag)='P')"},
        {"the rest in order",
         [](APLIMITSRecord& f) {
             // Paid alone keeps the status part short, so the text shows the other limits.
             f.PayStatusOpen = f.PayStatusReady = 0;
             // NameFrom and NameTo carry the check number range once SelectedRef is 1, and
             // PayStatusUnposted becomes the test for held payments.
             f.InvoiceType = "S", f.PayStatusUnposted = 1, f.SelectedRef = 1, f.NameFrom = "1001", f.NameTo = "1002";
             f.SelectedDates = 1, f.DateLimitType = "I", f.DateFrom = 100, f.DateTo = 200;
             // DuplicateNumber chooses the account limit: 1 is a range held in the two Lien
             // fields, 2 the format's list. The range's upper end is left out, so 2000 to 2100
             // stops short of account 2100, while the check and date ranges include both ends.
             f.DuplicateNumber = 1, f.LienCPFilename = "2000", f.LienUPFilename = "2100", f.PrintOrder = "V";
         },
         " ( UPPER(API:PayStatusFlag)='P') and API:Type ='S' and API:HoldPayment <> 0 and API:CheckNo>='1001' and "
         "API:CheckNo<='1002' and API:InvoiceDate>=100 and API:InvoiceDate<=200 and API:APAccount>='2000' and "
         "API:APAccount<'2100' and APV:Type ='V'"},
        {"an account list and a due-date preset",
         [](APLIMITSRecord& f) {
             f.PayStatusOpen = f.PayStatusReady = 0, f.DuplicateNumber = 2;
             // LabelFormat names the preset, and the dates come from it and not from DateFrom and
             // DateTo. The upper end is exclusive here: from T - 60 to before T - 30 is 31 to 60
             // days late.
             f.SelectedDates = 1, f.DateLimitType = "D", f.LabelFormat = "31-60";
         },
         " ( UPPER(API:PayStatusFlag)='P') and API:DueDate>=" + std::to_string(T - 60) +
             " and API:DueDate<" + std::to_string(T - 30) + " and (INLIST(UPPER(API:APAccount), '2000', '0'))"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh format for each case, so that no limit carries over into the next.
        APLIMITSRecord f = allStatuses();
        c.shape(f);
        EXPECT_EQ(filterOf(f), c.filter);
    }
}

// 45 listed vendors make groups of 22, 22 and 1; 400 listed vendors select
// exactly theirs, however long the text grows.
TEST_F(AgingFrame, LongVendorListsStayWhole) {
    // Ten-digit numbers make the text long: 400 numbers of ten digits, each with a comma and a
    // space, are 4800 characters, and the wrapping of 19 groups takes it past the 5000 checked
    // below.
    constexpr uint32_t kFirst = 1000000001;
    {
        vlmtest::OpenedFiles files{&LL};
        for (uint32_t v = 1; v <= 45; ++v) vlmtest::addListRow({.format = 7, .list = "VendorID", .number = v});
        // Format 8 lists 400 vendors; the invoices are of the first, a
        // middle one, the last and one not listed.
        for (uint32_t v = kFirst; v < kFirst + 400; ++v) vlmtest::addListRow({.format = 8, .list = "VendorID", .number = v});
    }
    // Invoices 1 to 4 belong to the unlisted vendor, the first, the middle and the last. In groups
    // of 22 the middle one falls in the tenth group and the last in the nineteenth, so a text cut
    // short would lose invoice 4 first.
    uint32_t id = 0;
    for (uint32_t v : {kFirst - 1, kFirst, kFirst + 200, kFirst + 399})
        checkbooks::invoice({.id = ++id, .vendor = v, .approved = "10.00"});
    APLIMITSRecord f = allStatuses();
    f.SelectedVendors = 2;
    const std::string text = filterOf(f);
    EXPECT_EQ(text.substr(0, 38), " (INLIST(API:VendorID, 1, 2, 3, 4, 5, ");
    // Each group ends in a 0 after its vendors, and the groups are joined by "or" inside one outer
    // bracket, so that the "and" of the status part applies to them all.
    EXPECT_NE(text.find(", 22, 0) or INLIST(API:VendorID, 23, "), std::string::npos);
    EXPECT_NE(text.find(", 44, 0) or INLIST(API:VendorID, 45, 0))"), std::string::npos);
    // The same format under another number: the vendors now come from the 400 rows of format 8.
    f.LimitID = 8;
    const std::vector<uint32_t> ids = fill(f);
    // Checked after the fill, because AgingFilter holds the text of the latest build.
    EXPECT_GT(AgingFilter.size(), 5000u);
    EXPECT_EQ(ids, (std::vector<uint32_t>{2, 3, 4}));
}

// Checks 1001 twice and 1002 on one invoice: one entry, two check rows, the
// first the sum of both payments on 1001; EFT references sharing their first
// ten characters stay apart. A paid-date limit counts only its payments.
TEST_F(AgingFrame, PaymentsGatherByCheck) {
    checkbooks::vendor(12, "Acme Supply");
    // The pending amounts are the sums of the payments below: 200 + 300 + 100 paid and 10 of
    // discount.
    checkbooks::invoice({.id = 1, .vendor = 12, .approved = "1000.00", .pending = "600.00", .pendingDiscount = "10.00"});
    checkbooks::payment({.id = 1, .invoice = 1, .check = "1001", .paid = "200.00", .date = T - 5});
    checkbooks::payment({.id = 2, .invoice = 1, .check = "1001", .paid = "300.00", .discount = "10.00", .date = T - 5});
    checkbooks::payment({.id = 3, .invoice = 1, .check = "1002", .paid = "100.00", .date = T});
    checkbooks::invoice({.id = 2, .vendor = 12, .approved = "50.00", .pending = "50.00"});
    // Both references begin with EFT2026063 and differ in the last three characters, so a
    // comparison of ten characters would merge them into one row of 50.00.
    checkbooks::payment({.id = 4, .invoice = 2, .check = "EFT2026063001", .paid = "20.00", .date = T});
    checkbooks::payment({.id = 5, .invoice = 2, .check = "EFT2026063002", .paid = "30.00", .date = T});
    checkbooks::postCheckRun({1, 2, 3, 4, 5});

    EXPECT_EQ(fill(allStatuses()), (std::vector<uint32_t>{1, 2}));
    // fill() leaves the queue on its last entry, invoice 2, so invoice 1 has to be found again
    // before its fields are read.
    ASSERT_TRUE(vlmap::FindPayable(1));
    EXPECT_EQ(vlmap::PayablesQueue.PQAPIPAMOUNT.value(), dec("600.00"));
    EXPECT_EQ(vlmap::PayablesQueue.PQAPIPDISCOUNT.value(), dec("10.00"));
    ASSERT_TRUE(vlmap::FirstCheck(1));
    EXPECT_EQ(vlmap::CheckQueue.CHECKNO.str(), "1001");
    // 200.00 + 300.00 paid and the 10.00 discount of the second payment.
    EXPECT_EQ(vlmap::CheckQueue.CHECKAMOUNT.value(), dec("510.00"));  // discount added: not subtracted from gross
    // The checks of one invoice stand next to each other, so the next position is its second
    // check.
    ASSERT_TRUE(vlmap::CheckQueue.get(vlmap::CheckQueue.pointer() + 1));
    EXPECT_EQ(vlmap::CheckQueue.CHECKNO.str(), "1002");
    ASSERT_TRUE(vlmap::FirstCheck(2));
    ASSERT_TRUE(vlmap::CheckQueue.get(vlmap::CheckQueue.pointer() + 1));
    // Shows that the step to the next row has stayed within invoice 2.
    EXPECT_EQ(vlmap::CheckQueue.INVOICEID, 2u);
    EXPECT_EQ(vlmap::CheckQueue.CHECKAMOUNT.value(), dec("30.00"));

    APLIMITSRecord paidToday = allStatuses();
    paidToday.DateLimitType = "P";
    paidToday.SelectedDates = 1;
    // The one day T - 5. Both payments of invoice 2 are dated T, so that invoice drops out, and
    // invoice 1 keeps 200 + 300 without the 100.00 of check 1002.
    paidToday.DateFrom = paidToday.DateTo = T - 5;
    EXPECT_EQ(fill(paidToday), (std::vector<uint32_t>{1}));
    EXPECT_EQ(vlmap::PayablesQueue.PQAPIPAMOUNT.value(), dec("500.00"));
}

// The jobs of each entry's lines (the standard listing's "Multiple"), read
// by the entries' invoices: two jobs, one job on two lines, a line without
// a job, an invoice without lines, and the last invoice, which fills up the
// short slice of invoices asked for; the whole run and a group of vendors
// alike.
TEST_F(AgingFrame, TheJobsOfTheEntriesLines) {
    checkbooks::vendor(12, "Acme Supply");
    checkbooks::vendor(14, "Bolt Rentals");
    // Odd invoices go to vendor 12 and even ones to 14, so a run for vendor 12 has six entries, 1
    // to 11, and its last invoice is 11 and not 12.
    for (uint32_t id = 1; id <= 12; ++id)
        checkbooks::invoice({.id = id, .vendor = id % 2 ? 12u : 14u, .approved = "10.00"});
    uint32_t lines = 0;
    // The counter is captured by reference to give each line its own DetailID; invoice and job are
    // the parts a case varies.
    auto line = [&lines](uint32_t invoice, const char* job) {
        books::add(APD, [&] {
            APD.DetailID = ++lines;
            APD.InvoiceID = invoice;
            APD.TotalAmount = APD.Amount = dec("5.00");
            APD.JobID = job;
            APD.ControlAccount = "5000";
        });
    };
    vlmtest::OpenedFiles files{&API, &APV, &APIP, &APD, &JCH, &JCM, &LL};
    // The line of invoice 9 is added after those of 11, so lines do not arrive in invoice order,
    // and J3 appears on both invoices and has to count for each.
    line(1, "J1"), line(1, "J2"), line(3, "J1"), line(3, "J1"), line(5, ""), line(11, "J3"), line(11, "J4"),
        line(9, "J3");
    // The number of different jobs, not of lines: invoice 3 has two lines on J1 and counts 1, and
    // the blank job of invoice 5 counts 0.
    const std::pair<uint32_t, int> jobs[] = {{1, 2}, {3, 1}, {5, 0}, {7, 0}, {9, 1}, {11, 2}};
    // An empty list of vendors means no restriction.
    for (const std::vector<std::int64_t>& vendors : {std::vector<std::int64_t>{}, std::vector<std::int64_t>{12}}) {
        SCOPED_TRACE(vendors.size());
        APL.record() = allStatuses();
        // Calls the fill directly, because the fixture's fill() has no way to name vendors.
        vlmap::FillPayablesQueue({.lead = vlmap::BuildAgingFilter(T), .vendors = vendors});
        ASSERT_EQ(vlmap::PayablesQueue.records(), vendors.empty() ? 12u : 6u);
        for (const auto& [invoice, count] : jobs) EXPECT_EQ(vlmap::LineJobs(invoice), count) << invoice;
    }
}

// The manager limit keeps the manager's jobs and the invoices without a
// job; user-defined conditions test the vendor's field 11 and the job's 12.
TEST_F(AgingFrame, ManagerAndUserDefinedLimits) {
    checkbooks::vendor(12, "Acme Supply");
    checkbooks::vendor(14, "Bolt Rentals");
    {
        vlmtest::OpenedFiles files{&APV, &JCM};
        for (auto [vendor, ud] : {std::pair{12u, "Local"}, std::pair{14u, "Remote"}}) {
            APV.VendorID = vendor;
            // The vendor is read before PUT, so that the rewrite changes UD11 and leaves its other
            // fields as they were.
            ASSERT_EQ(APV.GET(APV.key("KEYVENDORID")), 0);
            APV.UD11 = ud;
            ASSERT_EQ(APV.PUT(), 0);
        }
        for (auto [job, ud] : {std::pair{"J1", "north"}, std::pair{"J2", "south"}})
            books::job({.id = job, .more = [ud](JCHEADERRecord& j) { j.UD12 = ud; }});
        // Employee 5 is tied to J1 alone, which makes J2 the job the manager limit has to leave
        // out.
        JCM.CLEAR();
        JCM.JobID = "J1";
        JCM.EmployeeID = 5;
        ASSERT_EQ(JCM.ADD(), 0);
    }
    // Invoices 1, 2 and 3 are of vendor 12 and 4 is of 14. Invoice 3 is given no job below, which
    // is where the two kinds of limit part.
    for (uint32_t id : {1u, 2u, 3u, 4u}) checkbooks::invoice({.id = id, .vendor = id < 4 ? 12u : 14u, .approved = "10.00"});
    change(1, [] { API.JobID = "J1"; });
    change(2, [] { API.JobID = "J2"; });
    change(4, [] { API.JobID = "J1"; });

    vlmap::ManagerLimitEmployee = 5;
    EXPECT_EQ(fill(allStatuses()), (std::vector<uint32_t>{1, 3, 4}));
    // Zero is no limit; without this the runs below would still lose invoice 2.
    vlmap::ManagerLimitEmployee = 0;

    // The last argument is the number of the user-defined field. "LOCAL" has to match the vendor's
    // "Local", so case does not count. Vendor 14 is "Remote", and invoice 4 goes.
    listRow(7, "APVendorUD", "LOCAL", 11);
    vlmap::VENDORUDLIMITS = 1;
    EXPECT_EQ(fill(allStatuses()), (std::vector<uint32_t>{1, 2, 3}));
    // The vendor condition still stands, so an invoice has to meet both. Invoice 2 fails on J2's
    // "south", and invoice 3 fails for want of a job, though the manager limit kept it.
    listRow(7, "JCHeaderUD", "North", 12);
    vlmap::JOBUDLIMITS = 1;
    EXPECT_EQ(fill(allStatuses()), (std::vector<uint32_t>{1}));
}

// The discount taken disagreeing with the posted payments is repaired once;
// under a paid-date limit the partial sum stays in the queue and nothing is
// written.
TEST_F(AgingFrame, TheDiscountRepair) {
    checkbooks::vendor(12, "Acme Supply");
    checkbooks::invoice({.id = 1, .vendor = 12, .approved = "1000.00", .pending = "490.00", .pendingDiscount = "10.00"});
    checkbooks::payment({.id = 1, .invoice = 1, .check = "1001", .paid = "290.00", .discount = "6.00", .date = T - 5});
    checkbooks::payment({.id = 2, .invoice = 1, .check = "1002", .paid = "200.00", .discount = "4.00", .date = T});
    checkbooks::postCheckRun({1, 2});
    // Done after posting, to make the disagreement: the payments carry 6.00 + 4.00 and the invoice
    // now says 0.
    change(1, [] { API.DiscountTaken = 0; });

    APLIMITSRecord paidToday = allStatuses();
    paidToday.DateLimitType = "P";
    paidToday.SelectedDates = 1;
    // Of the two payments just the second, dated T with a discount of 4.00, falls within the
    // limit. Writing that partial sum would replace a wrong figure with another, hence the check
    // on the file as well as on the queue.
    paidToday.DateFrom = paidToday.DateTo = T;
    fill(paidToday, true);
    EXPECT_EQ(vlmap::PayablesQueue.PQDISCOUNTTAKEN.value(), dec("4.00"));
    EXPECT_TRUE(discountTaken(1).isZero());

    fill(allStatuses(), true);
    EXPECT_EQ(vlmap::PayablesQueue.PQDISCOUNTTAKEN.value(), dec("10.00"));
    EXPECT_EQ(discountTaken(1), dec("10.00"));
    // With the repair off the queue shows 10.00 again, which it can take from the invoice itself
    // now that the run before has written it.
    fill(allStatuses(), false);
    EXPECT_EQ(vlmap::PayablesQueue.PQDISCOUNTTAKEN.value(), dec("10.00"));
}

// A report of totals alone has its block added up by the store: for every
// shape of format whose rules the store can add up, the same figures as the
// fill's entries aged one by one and added, to the cent: buckets by due
// date (a blank one over 90), retention in or out of the ageing, discounts
// subtracted or not, a discount still running counted only while its
// invoice is not paid off, the amounts selected by pay status, and a filter
// the evaluator checks. A paid-date limit, user-defined conditions and a
// manager limit stand on each invoice: those runs fill the queue.
TEST_F(AgingFrame, TotalsAddedUpByTheStoreEqualTheEntriesAgedOneByOne) {
    checkbooks::vendor(12, "Acme Supply");
    checkbooks::vendor(14, "Bolt Rentals");
    checkbooks::invoice({.id = 1, .vendor = 12, .approved = "1000.00", .pending = "490.00", .pendingDiscount = "10.00"});
    checkbooks::invoice({.id = 2, .vendor = 12, .type = "S", .approved = "500.00", .retention = "50.00"});
    checkbooks::invoice({.id = 3, .vendor = 14, .approved = "0.30", .pending = "0.20", .pendingDiscount = "0.10"});
    checkbooks::invoice({.id = 4, .vendor = 14, .approved = "75.00", .pendingRetention = "7.50"});
    checkbooks::invoice({.id = 5, .vendor = 14, .approved = "20.05", .pending = "5.00"});
    checkbooks::invoice({.id = 6, .vendor = 12, .approved = "300.00", .pending = "100.00"});
    checkbooks::invoice({.id = 7, .vendor = 14, .approved = "40.00"});
    checkbooks::payment({.id = 1, .invoice = 1, .check = "1001", .paid = "290.00", .discount = "6.00", .date = T - 5});
    checkbooks::payment({.id = 2, .invoice = 1, .check = "1002", .paid = "200.00", .discount = "4.00", .date = T});
    checkbooks::payment({.id = 3, .invoice = 3, .check = "1003", .paid = "0.20", .discount = "0.10", .date = T});
    checkbooks::payment({.id = 4, .invoice = 5, .check = "1004", .paid = "5.00", .date = T});
    checkbooks::payment({.id = 5, .invoice = 6, .check = "1005", .paid = "100.00", .date = T});
    checkbooks::postCheckRun({1, 2, 3, 4, 5});
    // 45 days late, so in the 31-60 column, with a discount still running and 1000 - 490 - 10 =
    // 500.00 left open.
    change(1, [] { API.DueDate = T - 45, API.Discount = 10, API.DiscountExpires = T + 10, API.JobID = "J1"; });
    change(2, [] { API.DueDate = T - 100, API.Discount = 5, API.DiscountToBePosted = 2, API.DiscountExpires = T - 3; });
    // No due date, and paid off by 0.20 + 0.10, so its running discount of 0.10 must not count.
    change(3, [] { API.DueDate = 0, API.Discount = dec("0.10"), API.DiscountExpires = T + 10; });
    change(4, [] {
        API.DueDate = T + 5, API.JobID = "J2", API.PayStatusFlag = "U", API.RetentionBillingsApplied = 2;
    });
    // 31 days late is the first day of the 31-60 column, and the discount expires on the day of
    // the report itself.
    change(5, [] { API.DueDate = T - 31, API.JobID = "J1", API.Discount = 1, API.DiscountExpires = T; });
    // Every column of the aging, each at its edge: 1-30 days and 61-90.
    change(6, [] { API.DueDate = T - 30; });
    // Invoices 4, 6 and 7 are alone in the not-yet-due, 1-30 and 61-90 columns. Moving one of
    // their due dates empties a column and fails the check below that none is zero.
    change(7, [] { API.DueDate = T - 61; });

    // Both results become lists of text with two decimals, so one comparison covers the figures to
    // the cent and a failure prints them side by side.
    auto shown = [](const vlmap::AgingRunTotals& r) {
        const vlmap::AgingTotals& t = r.totals;
        std::vector<std::string> figures{r.any ? "any" : "none", r.selected.value().toText(2), t.gross.value().toText(2),
                                         t.discount.value().toText(2), t.retainage.value().toText(2),
                                         t.paid.value().toText(2), t.net.value().toText(2),
                                         t.paidAged[0].value().toText(2)};
        for (const vlmap::TotalAmount& b : t.open) figures.push_back(b.value().toText(2));
        return figures;
    };
    struct Case {
        const char* name;
        std::function<void(APLIMITSRecord&)> shape;
        // Two ways that both select nothing also agree, so the expected answer is stated. The
        // vendor type case is left at -1 and checks the agreement alone.
        int selects = 1;  // an invoice is selected: 1 yes, 0 no, -1 either
    };
    const Case cases[] = {
        {"every status", [](APLIMITSRecord&) {}},
        {"open and ready", [](APLIMITSRecord& f) { f.PayStatusPaid = 0; }},
        {"ready", [](APLIMITSRecord& f) { f.PayStatusOpen = f.PayStatusPaid = 0; }},
        {"retention aged, discounts subtracted",
         [](APLIMITSRecord& f) { f.RetentionInAging = 1, f.SelectedCostCodes = 1; }},
        {"a vendor type, evaluated", [](APLIMITSRecord& f) { f.PrintOrder = "V"; }, -1},
        {"nothing selected", [](APLIMITSRecord& f) { f.PayStatusOpen = f.PayStatusReady = f.PayStatusPaid = 0; }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        APLIMITSRecord format = allStatuses();
        c.shape(format);
        vlmtest::OpenedFiles files{&API, &APV, &APIP, &APD, &JCH, &JCM, &LL};
        APL.record() = format;
        // The answer depends on the format in APL.record() and on the limit globals, so both have
        // to be set before asking.
        ASSERT_TRUE(vlmap::AgingTotalsAddUp());
        // SelectedCostCodes carries the choice to subtract discounts. The same two flags go to
        // both ways of adding, or the figures would differ for that reason alone.
        const bool retention = format.RetentionInAging != 0, subtract = format.SelectedCostCodes != 0;
        vlmap::AgingRunTotals oneByOne;
        // The first way: fill the queue, age each entry as get() brings it in, and add the results
        // up.
        vlmap::FillPayablesQueue({.lead = vlmap::BuildAgingFilter(T)});
        vlmap::ApplyPaidDateAndUserDefinedLimits();
        for (std::size_t i = 1; vlmap::PayablesQueue.get(i); ++i) {
            const vlmap::InvoiceAge age = vlmap::AgeInvoice(vlmap::PayablesQueue, T, retention, subtract);
            oneByOne.totals.add(age);
            oneByOne.selected += age.selected;
            oneByOne.any = true;
        }
        // The second way, from the same filter text and the same day.
        const vlmap::AgingRunTotals added = vlmap::SumAgingTotals(vlmap::BuildAgingFilter(T), T, retention, subtract);
        EXPECT_EQ(shown(added), shown(oneByOne));
        if (c.name == std::string_view("every status")) {
            for (const vlmap::TotalAmount& column : added.totals.open) {
                EXPECT_FALSE(column.value().isZero());
            }
        }
        if (c.selects >= 0) { EXPECT_EQ(added.any, c.selects == 1); }
    }
    // Each function sets one limit. The record is renewed before it and the globals cleared after
    // it, so a refusal can come from that limit alone.
    for (const auto& limit : {std::function<void()>([] { APL.DateLimitType = "P", APL.SelectedDates = 1; }),
                              std::function<void()>([] { vlmap::VENDORUDLIMITS = 1; }),
                              std::function<void()>([] { vlmap::JOBUDLIMITS = 1; }),
                              std::function<void()>([] { vlmap::ManagerLimitEmployee = 5; })}) {
        APL.record() = allStatuses();
        limit();
        EXPECT_FALSE(vlmap::AgingTotalsAddUp()) << "the fill's rules stand on each invoice";
        vlmap::VENDORUDLIMITS = vlmap::JOBUDLIMITS = 0;
        vlmap::ManagerLimitEmployee = 0;
    }
    // The books as their rows make them again, for the audit.
    change(2, [] { API.DiscountToBePosted = 0; });
    // Invoice 4 has two amounts to clear: the 2 set above and the retention still waiting to post.
    change(4, [] { API.RetentionBillingsApplied = 0, API.RetentionToBePosted = 0; });
}

// Needs no files: the rules take the day as an argument.
TEST(AgingRule, PresetsAndBuckets) {
    const rt::Date t = T;
    // Both ends are included and the ranges meet without a gap: 1-30 begins at t - 30 and 31-60
    // ends at t - 31. "121+" has no earliest day, so it starts at 0.
    const std::vector<std::tuple<const char*, rt::Date, rt::Date>> presets{
        {"1-30", t - 30, t - 1}, {"31-60", t - 60, t - 31}, {"61-90", t - 90, t - 61},
        {"91-120", t - 120, t - 91}, {"121+", 0, t - 121}};
    for (auto [name, from, to] : presets) {
        const auto range = vlmap::DuePresetRange(name, t);
        ASSERT_TRUE(range) << name;
        EXPECT_EQ(range->from, from) << name;
        EXPECT_EQ(range->to, to) << name;
    }
    // "User" is no preset, so there is no range and the dates typed in the format apply.
    EXPECT_FALSE(vlmap::DuePresetRange("User", t));
    // The first and last day of each column. Bucket 4 takes everything over 90 days, so the
    // presets 91-120 and 121+ share it; a blank date goes there too, and a date today or later is
    // bucket 0.
    const std::vector<std::pair<rt::Date, int>> buckets{{t, 0},      {t - 1, 1},  {t - 30, 1}, {t - 31, 2}, {t - 60, 2},
                                                        {t - 61, 3}, {t - 90, 3}, {t - 91, 4}, {0, 4},      {t + 9, 0}};
    for (auto [due, bucket] : buckets) EXPECT_EQ(vlmap::AgingBucket(due, t), bucket) << t - due;
}

// Exact decimals: paid off by 0.10 + 0.20 of an invoice of 0.30 leaves
// exactly nothing open, so the discount still waiting to post is the one
// counted.
TEST(AgingRule, AnInvoicePaidOffExactlyIsClosed) {
    // In binary fractions 0.10 + 0.20 is slightly more than 0.30, and a test for exactly zero
    // would fail. The invoice would not count as closed, and the discount chosen would be the
    // running 0.10 instead of the 0.00 waiting to post.
    vlmap::PayablesRow q;
    q.PQAPPROVEDAMOUNT = dec("0.30");
    q.PQAPIPAMOUNT = dec("0.20");
    q.PQAPIPDISCOUNT = dec("0.10");
    q.PQDISCOUNT = dec("0.10");
    q.PQDISCOUNTTOBEPOSTED = dec("0.00");
    q.PQDISCOUNTEXPIRES = T + 10;
    q.PQDUEDATE = T - 45;
    q.PQPAYMENTS = dec("0.20");
    q.PQDISCOUNTTAKEN = dec("0.10");
    const vlmap::InvoiceAge age = vlmap::AgeInvoice(q, T, false, false);
    EXPECT_TRUE(age.open.isZero());
    EXPECT_TRUE(age.discount.isZero());
    // The column follows from the due date alone, 45 days back, though nothing is left open.
    EXPECT_EQ(age.bucket, 2);
    // The discount taken counts as paid: 0.20 + 0.10.
    EXPECT_EQ(age.paid, dec("0.30"));
    EXPECT_EQ(age.paidCurrent, dec("0.30"));
}

}  // namespace
