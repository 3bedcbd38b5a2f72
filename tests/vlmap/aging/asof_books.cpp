/*
 * Sets up a company whose payables change over three fiscal periods, so that an open-as-of
 * selection gives different answers depending on the cut-off. SetUp writes vendors, invoices and
 * lines directly, then lets the real postings apply check runs, check voids and an invoice void.
 * Each step builds on the rows before it: a check must be posted before it can be voided, and
 * pending amounts must be on the invoice before its run posts. A test then fills the format with
 * format() and reads the result with selected(). TearDown audits the finished books.
 */
#include "asof_books.h"

namespace asoftest {

void AsOfBooks::SetUp() {
    ASSERT_NO_FATAL_FAILURE(open({&API, &APD, &APIP, &APDP, &APV, &JCH, &GLF, &EXP, &APB, &APIB, &APDB, &APVD}));
    vlmap::VENDORUDLIMITS = vlmap::JOBUDLIMITS = 0;
    checkbooks::company();
    books::add(GLM, [] { GLM.Account = "5000"; });  // the lines' expense
    checkbooks::markPosting("");
    ASSERT_NO_FATAL_FAILURE(periods());
    vendor(12, "Acme Supply");
    vendor(14, "Zenith Rentals");
    vendor(16, "Cedar Subs", "Union");
    // Acme: invoice 1 paid in part in the cut-off period and after it,
    // with a discount; 2 paid in full before; the checks of 8 and 7
    // voided by the cut-off and after it. Invoice 8 is entered before 7.
    invoice({1, 12, "T", "1000.00", "0", 5, "J1", "A-300", rt::DATE(4, 10, 2026)});
    // The lines add up to the invoice's 1000.00 but are split over J1, J2 and no job, although the
    // invoice itself names J1.
    line(1, 1, "400.00", "J1");
    line(2, 1, "300.00", "J2");
    line(3, 1, "300.00", "");
    invoice({2, 12, "T", "400.00", "0", 5, "", "A-100", rt::DATE(5, 10, 2026)});
    invoice({8, 12, "T", "150.00", "0", 5, "J1", "A-050", rt::DATE(4, 20, 2026)});
    line(4, 8, "75.00", "J1");
    line(5, 8, "75.00", "J1");
    invoice({7, 12, "T", "200.00", "0", 5, "", "A-200", rt::DATE(4, 30, 2026)});
    // Zenith: an invoice voided in period 6 by its reversing invoice.
    invoice({9, 14, "T", "120.00", "0", 5, "K9"});
    line(6, 9, "120.00", "K9");
    // Cedar: net paid with retention held; retention billed in period 6
    // by retention invoice 5; retention released by hand check while a
    // retention invoice for it waits in a batch.
    invoice({3, 16, "S", "1000.00", "100.00", 5, "J2"});
    invoice({4, 16, "S", "500.00", "50.00", 5, "J2"});
    invoice({5, 16, "R", "50.00", "0", 6, "J2"});
    billing(5, 4, "50.00");
    invoice({6, 16, "S", "300.00", "30.00", 6, "J2"});
    // Invoice 4 is paid 450.00, its 500.00 less 50.00 retention. Checks 502 and 503 have to be
    // posted here, since voidChecks takes them back later.
    ASSERT_NO_FATAL_FAILURE(checkRun(5, {{2, "501", "400.00"},
                                         {8, "502", "150.00", "0", "0", 0, {{4, "75.00"}, {5, "75.00"}}},
                                         {7, "503", "200.00"},
                                         {4, "504", "450.00"}}));
    ASSERT_NO_FATAL_FAILURE(checkRun(6, {{1, "601", "300.00", "10.00", "0", 0, {{1, "310.00"}}},
                                         {3, "602", "900.00"},
                                         {6, "602", "270.00"},
                                         {6, "H1", "0", "0", "30.00", 1}}));
    ASSERT_NO_FATAL_FAILURE(checkRun(7, {{1, "701", "200.00", "0", "0", 0, {{2, "200.00"}}}}));
    ASSERT_NO_FATAL_FAILURE(voidChecks({{"502", "150.00", 6}, {"503", "200.00", 7}}));
    ASSERT_NO_FATAL_FAILURE(voidInvoice(9));
    ASSERT_NO_FATAL_FAILURE(releaseInBatch(6, "30.00"));
}

void AsOfBooks::TearDown() {
    // The audit runs before the base class takes the fixture down. gtest calls TearDown even after
    // a fatal failure in SetUp, so half-built books are audited too and may add a second failure.
    EXPECT_EQ(vlmtest::auditBooks(dir.file("company.db")), "");
    ReportsTest::TearDown();
}

void AsOfBooks::periods() {
    vlmtest::OpenedFiles files{&GLF};
    for (const uint16_t p : {5, 6, 7}) {
        GLF.CLEAR();
        GLF.FiscalPeriod = p;
        // A period already on file is updated and a missing one added, so the fixture works with
        // either. After a failed read the number is set again, so that the new row is sure to
        // carry it.
        const bool found = GLF.GET(GLF.key("KEYFISCALPERIODUP")) == 0;
        if (!found) GLF.FiscalPeriod = p;
        GLF.Label = label(p);
        // Period ends are counted from E in steps of 30 days: period 5 gives E - 30, period 6
        // gives E and period 7 gives E + 30. checkRun dates its checks by the same sum.
        GLF.EndDate = E + (p - 6) * 30;
        GLF.Status = "O";
        ASSERT_EQ(found ? GLF.PUT() : GLF.ADD(), 0) << rt::ERROR();
    }
}

// Any period other than 5 or 6 gets "P7", so a further period needs its own case here.
const char* AsOfBooks::label(uint16_t period) { return period == 5 ? "P5" : period == 6 ? "JUN26" : "P7"; }

void AsOfBooks::vendor(uint32_t id, const char* name, const char* ud1) {
    checkbooks::vendor(id, name);
    vlmtest::OpenedFiles files{&APV};
    APV.VendorID = id;
    ASSERT_EQ(APV.GET(APV.key("KEYVENDORID")), 0);
    APV.Active = 1;
    APV.UD1 = ud1;
    ASSERT_EQ(APV.PUT(), 0) << rt::ERROR();
}

void AsOfBooks::invoice(const Invoice& i) {
    checkbooks::invoice(
        {.id = i.id, .vendor = i.vendor, .type = i.type, .approved = i.approved, .retention = i.retention});
    agingtest::changeInvoice(i.id, [&i] {
        API.FPPosted = i.period;
        API.FPPostedLabel = label(i.period);
        API.JobID = i.job;
        // Without a number of its own the invoice keeps the one checkbooks::invoice left on it.
        // The date has no such test: an invoice given none is stored with date 0.
        if (*i.number) API.InvoiceNo = i.number;
        API.InvoiceDate = i.date;
    });
}

void AsOfBooks::line(uint32_t id, uint32_t invoice, const char* amount, const char* job) {
    books::add(APD, [&] {
        APD.DetailID = id;
        APD.InvoiceID = invoice;
        APD.TotalAmount = APD.Amount = rt::Decimal::fromText(amount);
        APD.JobID = job;
        APD.ControlAccount = "5000";
    });
}

void AsOfBooks::billing(uint32_t invoice, uint32_t billed, const char* amount) {
    books::add(APD, [&] {
        APD.DetailID = 100 + invoice;
        APD.InvoiceID = invoice;
        APD.RecInvID = billed;
        APD.AmtRec = rt::Decimal::fromText(amount);
    });
    // The billed invoice has to carry the same amount as the billing line, so both are written
    // together.
    agingtest::changeInvoice(billed, [amount] { API.RetentionBillingsApplied += rt::Decimal::fromText(amount); });
}

void AsOfBooks::checkRun(uint16_t period, const std::vector<Payment>& payments) {
    std::vector<uint32_t> ids;
    for (const Payment& p : payments) {
        // Payment numbers run on across check runs: period 5 takes 1 to 4, period 6 takes 5 to 8
        // and period 7 takes 9.
        const uint32_t id = ++payment_;
        checkbooks::payment({.id = id,
                             .invoice = p.invoice,
                             .check = p.check,
                             .paid = p.paid,
                             .discount = p.discount,
                             .retention = p.retention,
                             .payType = p.hand,
                             .date = E + (period - 6) * 30});
        // The amounts are added, not assigned, because one run can pay an invoice more than once,
        // as the run of period 6 does with invoice 6.
        agingtest::changeInvoice(p.invoice, [&p] {
            API.PendingPayments += rt::Decimal::fromText(p.paid);
            API.DiscountToBePosted += rt::Decimal::fromText(p.discount);
            API.RetentionToBePosted += rt::Decimal::fromText(p.retention);
        });
        // Each share is recorded for the payment and also made pending on its detail line, so that
        // lines and invoice go into the posting in step.
        for (const auto& [detail, amount] : p.shares) {
            checkbooks::share(detail, id, amount);
            vlmtest::OpenedFiles files{&APD};
            APD.DetailID = detail;
            ASSERT_EQ(APD.GET(APD.key("KEYDETAILID")), 0);
            APD.PendingPayments += rt::Decimal::fromText(amount);
            ASSERT_EQ(APD.PUT(), 0) << rt::ERROR();
        }
        ids.push_back(id);
    }
    checkbooks::postCheckRun(ids, {period, label(period), E + (period - 6) * 30});
    checkbooks::markPosting("");
}

void AsOfBooks::voidChecks(const std::vector<Void>& checks) {
    {
        vlmtest::OpenedFiles files{&APVD};
        for (const auto& [check, amount, period] : checks) {
            APVD.CLEAR();
            APVD.VendorID = 12;
            APVD.CheckNumber = check;
            // Vendor 12, this date and account 1000 are fixed, so the helper fits only Acme's
            // checks from the run of period 5, which was dated E - 30.
            APVD.CheckDate = E - 30;
            APVD.CheckingAccount = "1000";
            APVD.NetAmount = rt::Decimal::fromText(amount);
            APVD.VoidMethod = "R";
            APVD.FiscalPeriod = period;
            APVD.VoidReason = "Lost in the mail";
            ASSERT_EQ(APVD.ADD(), 0) << rt::ERROR();
        }
    }
    checkbooks::markPosting("Accounts Payable Invoice Voids");
    // POSTTYPE carries the request in and the outcome back, so it must be set anew before each
    // call of POSTINGCONTROL.
    POSTTYPE = 10;
    POSTINGCONTROL();
    ASSERT_EQ(POSTTYPE, suite::PostingDone);
    checkbooks::markPosting("");
}

void AsOfBooks::voidInvoice(uint32_t invoice) {
    {
        vlmtest::OpenedFiles files{&SYS};
        SYS.SET();
        ASSERT_EQ(SYS.NEXT(), 0);
        SYS.CurrentFiscalPeriod = rt::Decimal(6);
        ASSERT_EQ(SYS.PUT(), 0);
    }
    // The void takes place with the current period set to 6 and the clock held at E. The clock is
    // released straight afterwards so that later steps don't run on the held date.
    rt::setClock([] { return rt::ClockReading{E, 0}; });
    books::voidInvoices({invoice}, "Entered twice");
    rt::setClock({});
}

void AsOfBooks::releaseInBatch(uint32_t released, const char* amount) {
    books::add(APB, [] { APB.BatchID = 3; });
    books::add(APIB, [] {
        APIB.InvoiceID = 50;
        APIB.BatchNo = "3";
        APIB.VendorID = 16;
        APIB.Type = "R";
        APIB.InvoiceNo = "REL-6";
    });
    books::add(APDB, [&] {
        APDB.DetailID = 500;
        APDB.InvoiceID = 50;
        APDB.RecInvID = released;
        APDB.AmtRec = rt::Decimal::fromText(amount);
    });
    // The waiting release is also noted on the released invoice, beside the batch line that names
    // it. SetUp does this last, after H1 has posted its own 30.00 for the same invoice.
    agingtest::changeInvoice(released, [amount] { API.RetentionToBePosted += rt::Decimal::fromText(amount); });
}

void AsOfBooks::listRow(const char* list, const std::string& text, uint32_t number, uint32_t format) {
    vlmtest::addListRow({.format = format, .list = list, .number = number, .text = text});
}

// Fills only the APL record in memory and stores nothing. Number 1 matches the default format of
// listRow, so rows added there belong to this format. The caller's changes run last and can
// override the defaults and the cut-off.
void AsOfBooks::format(int period, const std::function<void()>& how) {
    APL.CLEAR();
    vlmap::SetAsOfDefaults();
    APL.LimitID = 1;
    APL.RefFrom = rt::Decimal(period);
    if (how) how();
}

std::vector<std::string> AsOfBooks::selected() {
    vlmtest::OpenedFiles files{&API, &APD, &APIP, &APV, &JCH, &LL};
    vlmap::SelectOpenAsOf();
    std::vector<std::string> rows;
    // The queue counts from 1, and the loop ends at the first position without an entry. The
    // selection works from the APL record, so format() has to be called first.
    for (std::size_t i = 1; vlmap::PayablesQueue.get(i); ++i)
        rows.push_back(std::to_string(vlmap::PayablesQueue.PQINVOICEID) + " " +
                       vlmap::PayablesQueue.PQAMOUNTOPEN.value().toText() + " " +
                       vlmap::PayablesQueue.PQRETENTIONOPEN.value().toText());
    return rows;
}

}  // namespace asoftest
