// What the subcontract status reports gather: the cost lines a format
// selects, the change orders by status, one line's entries and totals
// against a hand table, the tolerance test, and a job's accrual.

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "runtime/decimal.h"
#include "runtime/store/errors.h"
#include "runtime/text.h"
#include "suite/data/call_log.h"
#include "suite/data/globals.h"
#include "suite/data/invoice_files.h"
#include "suite/data/jc_files.h"
#include "suite/data/payment_files.h"
#include "suite/data/report_files.h"
#include "suite/data/vendor_files.h"
#include "subcontract_books.h"
#include "suite/books/books.h"
#include "suite/books/posting_books.h"
#include "support/opened_files.h"
#include "vlmap/subcontracts/status_data.h"
#include "vlmap/subcontracts/status_formats.h"

namespace {

using subtest::SubcontractBooks;

std::string money(const rt::Decimal& d) { return d.toText(2); }

class StatusData : public SubcontractBooks {
protected:
    // The format in the APLIMITS buffer: the defaults, then `fill`.
    static void format(const std::function<void()>& fill = {}) {
        APL.CLEAR();
        vlmap::SetSubcontractDefaults();
        APL.NameTo = "J";
        if (fill) fill();
    }
    // The cost lines selected, "job code vendor" each, in CCQ's order.
    static std::vector<std::string> selected(std::int32_t manager = 0) {
        vlmtest::OpenedFiles files{&LL, &JCC, &JCH, &JCM, &JCCOD, &JCCOH, &APV};
        vlmap::SelectCostLines(manager);
        std::vector<std::string> lines;
        for (std::size_t i = 1; vlmap::CCQ.get(i); ++i)
            lines.push_back(rt::CLIP(vlmap::CCQ.JOBID.str()) + " " + rt::CLIP(vlmap::CCQ.COSTCODE.str()) + " " +
                            std::to_string(vlmap::CCQ.VENDORNO));
        return lines;
    }
    static void manager(const std::string& job, uint32_t employee, const std::string& role) {
        vlmtest::OpenedFiles files{&JCM};
        JCM.CLEAR();
        JCM.JobID = job;
        JCM.EmployeeID = employee;
        JCM.Role = role;
        ASSERT_EQ(JCM.ADD(), 0) << rt::ERROR();
    }
};

TEST_F(StatusData, TheFormatSelectsItsCostLines) {
    ASSERT_NO_FATAL_FAILURE(manager("J1", 7, "Project Manager"));
    ASSERT_NO_FATAL_FAILURE(manager("J2", 9, "Superintendent"));
    {
        vlmtest::OpenedFiles files{&APV};
        for (uint32_t active : {12u, 13u}) {
            APV.CLEAR();
            APV.VendorID = active;
            ASSERT_EQ(APV.GET(APV.key("KEYVENDORID")), 0);
            APV.Active = 1;
            ASSERT_EQ(APV.PUT(), 0);
        }
    }
    struct Case {
        const char* what;
        std::function<void()> fill;
        std::vector<std::string> lines;
        std::int32_t manager = 0;
    };
    costLine("J1", "0600M", 0, "400.00");
    const std::vector<std::string> all{"J1 0300S 13", "J1 0400S 12", "J1 0500S 14", "J2 0200S 99"};
    const Case cases[] = {
        {"every subcontract, vendor 99 not on file included", {}, all},
        {"inactive vendors left out, and one not on file", [] { APL.SelectedRef = 0; },
         {"J1 0300S 13", "J1 0400S 12"}},
        {"materials, with a line of no vendor", [] { APL.DuplicateAmount = 1; }, {"J1 0100M 12", "J1 0600M 0"}},
        {"a group code of four characters", [] { APL.LabelFormat = "ABCD"; }, {}},
        {"a job range", [] {
             APL.SelectedJobs = 1;
             APL.JobFrom = "J2";
             APL.JobTo = "J9";
         },
         {"J2 0200S 99"}},
        {"a vendor range", [] {
             APL.SelectedVendors = 1;
             APL.VendorFrom = 13;
             APL.VendorTo = 14;
         },
         {"J1 0300S 13", "J1 0500S 14"}},
        {"a cost-code range", [] {
             APL.SelectedCostCodes = 1;
             APL.CostCodeFrom = "0400";
             APL.CostCodeTo = "0500";
         },
         {"J1 0400S 12", "J1 0500S 14"}},
        {"a project manager", [] { APL.RefFrom = rt::Decimal(7); }, {"J1 0300S 13", "J1 0400S 12", "J1 0500S 14"}},
        {"a superintendent in the wrong role", [] { APL.RefTo = rt::Decimal(7); }, {}},
        {"the user's manager limit", {}, {"J2 0200S 99"}, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        format(c.fill);
        EXPECT_EQ(selected(c.manager), c.lines);
    }
}

// A material invoice on J1's 0100M costs that line and makes no other.
TEST_F(StatusData, AMaterialInvoiceCostsItsOwnLineOnly) {
    books::postInvoices(5, {{.vendor = 12, .number = "M-1", .date = rt::DATE(6, 25, 2026), .amount = "120.00",
                             .job = "J1", .lines = {{.amount = "120.00", .job = "J1", .costCode = "0100M"}}}});
    EXPECT_EQ(sql("SELECT JobID, EntryMask, VendorNo, CostToDate FROM JCCOST WHERE CostType = 'M'"),
              "J1|0100M|12|12000\n");
}

// The review's books of J1 0300S, gathered as the reports print them.
class StatusLine : public StatusData {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(StatusData::SetUp());
        ASSERT_NO_FATAL_FAILURE(postLineBooks(ids_));
        changeOrder("CO6", "Rejected", "J1", "0300S", "20.00");
        ASSERT_NO_FATAL_FAILURE(enterForJob(ids_));
    }
    std::vector<uint32_t> ids_;
};

// Change orders: approved, internal and pending counted, a rejected one and
// one without its header (told) in no group.
TEST_F(StatusLine, ChangeOrdersCountByTheirStatus) {
    format([] {
        APL.SelectedCostCodes = 1;
        APL.CostCodeFrom = "0300";
        APL.CostCodeTo = "0300";
    });
    user.answer(1, "Getting JCCOH");
    ASSERT_EQ(selected(), std::vector<std::string>{"J1 0300S 13"});
    ASSERT_TRUE(vlmap::CCQ.get(1));
    EXPECT_EQ(money(vlmap::CCQ.APPROVED.value()) + " " + money(vlmap::CCQ.INTERNAL.value()) + " " +
                  money(vlmap::CCQ.PENDING.value()) + " " + money(vlmap::CCQ.OTHER.value()),
              "300.00 75.00 250.00 -375.00");
    std::string statuses;
    for (std::size_t i = 1; vlmap::COQ.get(i); ++i) statuses += vlmap::COQ.STATUS.str();
    EXPECT_EQ(statuses, "AP" "I");
}

// Each entry, and the line's totals, against a hand table. A trade line
// bills its amount whether paid or not; a selected payment's share and a
// voided check's pay nothing; T-4 (its header on the line, no line there)
// is not the line's, T-5 (its header without a job, its line there) is.
TEST_F(StatusLine, TheEntriesAndTotalsOfALine) {
    vlmtest::OpenedFiles files{&API, &APIP, &APD, &APDP};
    const std::vector<vlmap::JobInvoice> invoices = vlmap::ReadJobInvoices("J1");
    const std::vector<vlmap::StatusEntry> entries = vlmap::LineEntries(invoices, "0300S");
    // Invoice, gross, holding, withheld, remaining, backcharges, net, status, report payment.
    std::vector<std::string> got;
    for (const vlmap::StatusEntry& e : entries)
        got.push_back(e.INVOICENO + " " + money(e.GROSS) + " " + money(e.WCHOLDING) + " " +
                      money(e.RETENTIONWITHHELD) + " " + money(e.RETENTIONREMAINING) + " " + money(e.BACKCHARGED) +
                      " " + money(e.NETAMOUNT) + " " + e.PAYSTATUSFLAG + " " + money(e.REPORTPAYMENTAMOUNT));
    EXPECT_EQ(got, (std::vector<std::string>{
                       "RETN-INV70 150.00 0.00 0.00 0.00 0.00 150.00 O 0.00",
                       "T-7 250.00 0.00 0.00 0.00 0.00 250.00 O 0.00",
                       "T-6 400.00 0.00 0.00 0.00 0.00 400.00 O 0.00",
                       "T-5 300.00 0.00 0.00 0.00 0.00 300.00 P 300.00",
                       "S-3-WITH-A 500.00 0.00 0.00 0.00 0.00 500.00 O 0.00",
                       "S-2 2000.00 0.00 200.00 200.00 0.00 1800.00 P 1800.00",
                       "S-1 1050.00 20.00 100.00 100.00 70.00 900.00 O 0.00",
                   }));
    vlmap::StatusTotals line;
    line.current = rt::Decimal::fromText("10000.00");
    for (const vlmap::StatusEntry& e : entries) line.addEntry(e);
    line.close();
    EXPECT_EQ(money(line.billed.gross) + " " + money(line.billed.retentionWithheld) + " " +
                  money(line.billed.backcharges) + " " + money(line.billed.net) + " " + money(line.billed.balance),
              "4670.00 300.00 70.00 4300.00 5630.00");
    EXPECT_EQ(money(line.paid.gross) + " " + money(line.paid.retentionWithheld) + " " + money(line.paid.net) + " " +
                  money(line.paid.balance),
              "2100.00 200.00 2100.00 7900.00");
}

// A trade invoice of J1 with a line on J2: each job's cost line bills the
// line on it, whatever job the invoice's header names, as the jobs' own
// costs to date count it.
TEST_F(StatusData, AnInvoiceOnTwoJobsBillsEachJobItsOwnLine) {
    books::postInvoices(5, {{.vendor = 12, .number = "T-TWO", .date = rt::DATE(6, 25, 2026), .amount = "500.00",
                             .job = "J1",
                             .lines = {{.amount = "180.00", .job = "J1", .costCode = "0300S"},
                                       {.amount = "320.00", .job = "J2", .costCode = "0200S"}}}});
    vlmtest::OpenedFiles files{&API, &APIP, &APD, &APDP};
    auto billed = [](const std::string& job, const std::string& code) {
        std::string got;
        for (const vlmap::StatusEntry& e : vlmap::LineEntries(vlmap::ReadJobInvoices(job), code))
            got += e.INVOICENO + " " + money(e.GROSS) + " " + money(e.NETAMOUNT) + ";";
        return got;
    };
    EXPECT_EQ(billed("J1", "0300S"), "T-TWO 180.00 180.00;");
    EXPECT_EQ(billed("J2", "0200S"), "T-TWO 320.00 320.00;");
    EXPECT_EQ(billed("J2", "0300S"), "");
    // The jobs' own costs to date say the same.
    EXPECT_EQ(sql("SELECT JobID, EntryMask, CostToDate FROM JCCOST WHERE EntryMask IN ('0300S', '0200S') "
                  "AND CostToDate <> 0 ORDER BY JobID"),
              "J1|0300S|18000\nJ2|0200S|32000\n");
}

// Uncompleted only, per job, tolerance 50: J2 (current 2,500, an invoice
// of 2,470 posted and unpaid) is 30 from its contract billed and 2,500 paid,
// so stays; once the invoice is paid it is complete at 30 and 30, which go
// into the differential.
TEST_F(StatusData, ToleranceLeavesCompleteJobsOut) {
    const std::vector<uint32_t> ids = books::postInvoices(4, {{.vendor = 12, .number = "T-J2", .date = rt::DATE(6, 20, 2026), .amount = "2470.00", .job = "J2",
                             .lines = {{.amount = "2470.00", .job = "J2", .costCode = "0200S"}}}});
    format([] { APL.NonJob = 1; });
    auto run = [] {
        selected();
        vlmtest::OpenedFiles files{&API, &APIP, &APD, &APDP};
        vlmap::JobInvoiceIndex invoices;
        return vlmap::ApplyTolerance(rt::Decimal(50), invoices);
    };
    vlmap::Differential d = run();
    EXPECT_EQ(money(d.billed) + " " + money(d.paid), "0.00 0.00");
    {
        vlmtest::OpenedFiles files{&API};
        API.CLEAR();
        API.InvoiceID = ids.at(0);
        ASSERT_EQ(API.GET(API.key("KEYINVOICEID")), 0);
        API.PayStatusFlag = "P";
        ASSERT_EQ(API.PUT(), 0);
    }
    // Paid, the invoice counts at 2,470: 30 and 30 both within 50.
    d = run();
    EXPECT_EQ(money(d.billed) + " " + money(d.paid), "30.00 30.00");
    vlmap::JBQ.JOBID = "J2";
    ASSERT_TRUE(vlmap::JBQ.get({rt::ascending<&vlmap::StatusJobRow::SUBCONTRACTOR>,
                                rt::ascending<&vlmap::StatusJobRow::JOBID>}));
    EXPECT_EQ(vlmap::JBQ.UNCOMPLETED, 0);
}

// A subcontract invoice paid in full keeps its own pay status in the
// tolerance test: J1's 0500S (3,000) billed 2,980 and paid at entry is 20
// from its contract billed and paid, so complete.
TEST_F(StatusData, APaidSubcontractInvoiceCountsAsPaidInTheToleranceTest) {
    const rt::Date june20 = rt::DATE(6, 20, 2026);
    books::postInvoices(4, {{.vendor = 14, .type = "S", .number = "S-9", .date = june20, .amount = "2980.00",
                             .job = "J1", .costCode = "0500S",
                             .lines = {{.amount = "2980.00", .account = postingbooks::account::Expense}},
                             .paidBy = books::HandCheck{"805", june20, postingbooks::account::Checking}}});
    format([] {
        APL.NonJob = 1;
        APL.SelectedCostCodes = 1;
        APL.CostCodeFrom = APL.CostCodeTo = "0500";
    });
    selected();
    vlmtest::OpenedFiles files{&API, &APIP, &APD, &APDP};
    vlmap::JobInvoiceIndex invoices;
    const vlmap::Differential d = vlmap::ApplyTolerance(rt::Decimal(50), invoices);
    EXPECT_EQ(money(d.billed) + " " + money(d.paid), "20.00 20.00");
}

// The accrual of J1 (contract 20,000; estimates 18,700 from its lines' budgets)
// and of a job with a zero contract; the "Custom Accrual" record is one,
// last written for the job accrued.
TEST_F(StatusData, TheAccrualOfAJob) {
    books::job({.id = "J1", .name = "Job J1", .more = [](JCHEADERRecord& j) {
                    j.CurrentContract = rt::Decimal::fromText("20000.00");
                    j.Billed = rt::Decimal::fromText("4000.00");
                }});
    vlmtest::OpenedFiles files{&JCH, &JCC, &JCL};
    suite::clearCallLog();
    const vlmap::Accrual j1 = vlmap::AccrueJob("J1", true);
    EXPECT_EQ(money(j1.projected) + " " + money(j1.profit) + " " + money(j1.rate) + " " + money(j1.billed) + " " +
                  money(j1.margin) + " " + money(j1.toAccrue),
              "18700.00 1300.00 6.50 4000.00 260.00 3740.00");
    EXPECT_EQ(j1.marginCaption, "(Subtract) Billed Margin (6.50% x 4 000.00):");
    EXPECT_FALSE(suite::wasCalled("JCERROR"));
    EXPECT_EQ(suite::lastCall("JCCALC").input("code"), "1");
    const vlmap::Accrual j2 = vlmap::AccrueJob("J2", false);
    EXPECT_EQ(money(j2.rate) + " " + money(j2.margin), "0.00 0.00");
    EXPECT_EQ(sql("SELECT COUNT(*), JobFrom, JobTo, SelectedJobs, ReportFormat, FieldReports FROM JCLIMITS "
                  "WHERE Report = 'Custom Accrual'"),
              "1|J2|J2|1|D|0\n");
}

}  // namespace
