/*
 * Builds the small set of company files each payment selection test works on and checks them again
 * when the test ends. Tests fill the files through the add helpers, build the selection list in
 * `state`, run a routine on one row or on the whole list, and read the outcome back as short
 * texts. The file buffers and the `vlmap` payment values are shared with the routines under test,
 * so a helper that reads or adds a record also changes what the next routine finds in the buffer.
 * The files must therefore be open, and the wanted invoice read, before a routine runs.
 */
#include "select_fixture.h"

#include <filesystem>
#include <initializer_list>

#include <gmock/gmock.h>

#include "classlib/error_class.h"
#include "runtime/files.h"
#include "runtime/store/errors.h"
#include "suite/data/gl_files.h"
#include "suite/data/globals.h"
#include "suite/data/invoice_files.h"
#include "suite/data/jc_files.h"
#include "suite/data/payment_files.h"
#include "suite/data/report_files.h"
#include "suite/data/system_files.h"
#include "suite/data/vendor_files.h"
#include "support/books_audit.h"
#include "support/sign_on.h"
#include "vlmap/frame/lifecycle.h"
#include "vlmap/payments/ap_pay_select_routines.h"
#include "vlmap/payments/pay_select_list.h"
#include "vlmap/payments/payment_values.h"

namespace paytest {

std::vector<rt::FileBase*> SelectTest::files() {
    return {&API, &APD, &APIP, &APDP, &APIPB, &APV, &PRDD, &NOTE, &EXP, &GLM, &SYS, &ULOG, &JCC, &APL, &LL};
}

// The clock is fixed at 9:30 on `kToday`, so dates given relative to it produce the same message
// texts on every run.
SelectTest::SelectTest()
    : ModuleCompany(
          {.who = {.user = "TST"}, .settingsFolder = true, .clock = rt::ClockReading{kToday, rt::TIME(9, 30)}}) {}

// The payment values are globals that outlive a test, so they are reset here or a hand check left
// by one test would leak into the next.
void SelectTest::SetUp() {
    GLO.LOGUSERACTIVITY = 0;
    vlmap::ClearHandPayment();
    vlmap::HandCheckCancelled = 0;
    vlmap::CoPayee = 0;
    vlmap::SelectedVendorName = "";
    vlmap::PrenoteChoice = 0;
    vlmap::ForceDiscount = 0;
    ModuleCompany::SetUp();
    // A fatal failure in the base set-up returns only from that function, so it has to be tested
    // for here before files are created.
    if (HasFatalFailure()) return;
    for (rt::FileBase* file : files()) {
        ASSERT_EQ(file->CREATE(), 0) << file->name() << ": " << rt::ERROR();
        ASSERT_EQ(file->OPEN(), 0) << file->name() << ": " << rt::ERROR();
    }
}

// Both checks over the stored records come before the files are closed, and the base class is torn
// down last.
void SelectTest::TearDown() {
    EXPECT_THAT(vlmap::PaymentProblems(&settled_), ::testing::IsEmpty());
    EXPECT_EQ(audit_.run(dir.file("company.db")), "");
    for (rt::FileBase* file : files()) file->CLOSE();
    ModuleCompany::TearDown();
}

// `fill` runs after the defaults and before the record is added, so it can override any of them.
void SelectTest::addInvoice(uint32_t id, uint32_t vendor, const char* type, const char* approved,
                            const std::function<void()>& fill) {
    API.CLEAR();
    API.InvoiceID = id;
    API.VendorID = vendor;
    API.Type = type;
    API.InvoiceNo = "INV-" + std::to_string(id);
    API.InvoiceDate = kToday - 20;
    API.DueDate = kToday + 10;
    API.ApprovedAmount = rt::Decimal::fromText(approved);
    API.PreTaxAmount = rt::Decimal::fromText(approved);
    API.PayStatusFlag = "O";
    API.Posted = 1;
    API.APAccount = "2000";
    API.SPAccount = "2100";
    if (fill) fill();
    ASSERT_EQ(API.ADD(), 0) << rt::ERROR();
}

void SelectTest::addLine(uint32_t invoice, uint32_t id, const char* type, const char* job, const char* total,
                         const char* paid) {
    APD.CLEAR();
    APD.DetailID = id;
    APD.InvoiceID = invoice;
    APD.DetailType = type;
    APD.JobID = job;
    APD.Amount = rt::Decimal::fromText(total);
    APD.TotalAmount = rt::Decimal::fromText(total);
    APD.Payments = rt::Decimal::fromText(paid);
    ASSERT_EQ(APD.ADD(), 0) << rt::ERROR();
}

void SelectTest::addAccount(const char* account, const char* type) {
    GLM.CLEAR();
    GLM.Account = account;
    GLM.AccountType = type;
    ASSERT_EQ(GLM.ADD(), 0) << rt::ERROR();
}

// A status of "0" leads to the pre-notification question; "1" lets the vendor's invoices be
// selected by EFT at once.
void SelectTest::addEft(uint32_t vendor, const char* preNoteStatus) {
    PRDD.CLEAR();
    PRDD.VendorID = vendor;
    PRDD.BankName = "First Bank";
    PRDD.PreNoteStatus = rt::Decimal::fromText(preNoteStatus);
    ASSERT_EQ(PRDD.ADD(), 0) << rt::ERROR();
}

void SelectTest::readInvoice(uint32_t id) {
    API.CLEAR();
    API.InvoiceID = id;
    ASSERT_EQ(API.GET(API.key("KEYINVOICEID")), 0) << "invoice " << id;
}

std::vector<std::string> SelectTest::rowsOf(uint32_t invoice) {
    std::vector<APINVPMTRecord> rows;
    APIP.CLEAR();
    APIP.InvoiceID = invoice;
    // Reading starts at the invoice's first row in key order and would run on into the next
    // invoice, hence the test of `InvoiceID` in the loop.
    APIP.SET(APIP.key("KEYINVOICEID"), APIP.key("KEYINVOICEID"));
    while (APIP.NEXT() == 0 && APIP.InvoiceID == invoice) rows.push_back(APIP);
    std::vector<std::string> texts;
    for (const APINVPMTRecord& r : rows) {
        std::string text = std::to_string(r.Posted) + "/" + std::to_string(r.HandCheck) + "/" +
                           rt::CLIP(r.CheckNumber.str()) + "/" + rt::CLIP(r.JobID.str()) + "/" +
                           std::to_string(r.CoPayee) + " " + r.AmountPaid.value().toText(2) + " " +
                           r.Discount.value().toText(2) + " " + r.RetentionPaid.value().toText(2);
        APDP.CLEAR();
        APDP.APIPID = r.RecordID;
        APDP.SET(APDP.key("KEYAPIPID"), APDP.key("KEYAPIPID"));
        while (APDP.NEXT() == 0 && APDP.APIPID == r.RecordID)
            text += " " + std::to_string(APDP.DetailID) + ":" + APDP.Amount.value().toText(2);
        texts.push_back(text);
    }
    return texts;
}

// `paid` replaces the invoice's payments rather than adding to them, so pass the full total; the
// pending amount drops to zero.
void SelectTest::postRows(uint32_t invoice, const char* paid) {
    markRows(invoice, 1);
    readInvoice(invoice);
    API.Payments = rt::Decimal::fromText(paid);
    API.PendingPayments = 0;
    ASSERT_EQ(API.PUT(), 0) << rt::ERROR();
}

// A value of 1 posts the rows, with period, journal number and shares; another value, such as 11
// for a check run, changes only the rows' own mark. The record numbers are gathered first, so the
// walk is over before the same buffer is used to rewrite rows.
void SelectTest::markRows(uint32_t invoice, uint32_t posted) {
    std::vector<uint32_t> ids;
    APIP.CLEAR();
    APIP.InvoiceID = invoice;
    APIP.SET(APIP.key("KEYINVOICEID"), APIP.key("KEYINVOICEID"));
    while (APIP.NEXT() == 0 && APIP.InvoiceID == invoice) ids.push_back(APIP.RecordID);
    for (uint32_t id : ids) {
        APIP.CLEAR();
        APIP.RecordID = id;
        ASSERT_EQ(APIP.GET(APIP.key("KEYRECORDID")), 0);
        APIP.Posted = posted;
        if (posted == 1) {
            APIP.FPPosted = 5;
            APIP.FPPostedLabel = "05/26";
            APIP.PostedJournalNo = 77;
        }
        ASSERT_EQ(APIP.PUT(), 0) << rt::ERROR();
        if (posted != 1) continue;
        // A posting posts the row's shares with it.
        APDP.CLEAR();
        APDP.APIPID = id;
        APDP.SET(APDP.key("KEYAPIPID"), APDP.key("KEYAPIPID"));
        while (APDP.NEXT() == 0 && APDP.APIPID == id) {
            APDP.Posted = 1;
            ASSERT_EQ(APDP.PUT(), 0) << rt::ERROR();
        }
    }
}

// Starts from an empty state, so totals and Shift range of an earlier list are gone. Afterwards
// `CurrentRow` and the invoice buffer stand on the last invoice given, while the highlight is on
// the first row, or 0 for an empty list.
void SelectTest::list(std::initializer_list<uint32_t> invoices) {
    state = {};
    for (uint32_t id : invoices) {
        readInvoice(id);
        vlmap::PaySelectRow row;
        vlmap::FillPaySelectRow(row, API);
        APV.CLEAR();
        APV.VendorID = API.VendorID;
        if (APV.GET(APV.key("KEYVENDORID")) == 0) row.SQVENDORNAME = APV.VendorName.str();
        state.list.rows.push_back(row);
        // `addToTotals` is given no row, so the current row is moved to the new one first.
        state.CurrentRow = state.list.count();
        state.addToTotals();
    }
    state.list.highlighted = state.list.count() > 0 ? 1 : 0;
}

vlmap::PaySelectRow& SelectTest::rowOf(uint32_t invoice) {
    for (int n = 1; n <= state.list.count(); ++n)
        if (state.list.row(n).SQINVOICEID == invoice) return state.list.row(n);
    // A reference has to be returned even when the search fails, so the failure is recorded and
    // the first row stands in.
    ADD_FAILURE() << "invoice " << invoice << " is not listed";
    return state.list.row(1);
}

// An unlisted invoice leaves `CurrentRow` unchanged, and the assertion then stops before the
// routine can act on another invoice's row.
void SelectTest::onRow(uint32_t invoice, void (*routine)(vlmap::PaySelectState&)) {
    for (int n = 1; n <= state.list.count(); ++n)
        if (state.list.row(n).SQINVOICEID == invoice) state.CurrentRow = n;
    ASSERT_EQ(state.current().SQINVOICEID, invoice);
    readInvoice(invoice);
    routine(state);
    vlmap::RefreshPaySelectRow(state);
}

// The list keeps running totals, so they are compared with sums made afresh from the rows; an
// amount added twice or not taken off shows up as a difference.
void SelectTest::expectTotalsAreRowSums() {
    rt::Decimal selected, open, retention;
    for (const vlmap::PaySelectRow& row : state.list.rows) {
        selected += row.SQAMOUNTSELECTED;
        open += row.SQOPENAMOUNT;
        retention += row.SQOPENRETENTION;
    }
    EXPECT_EQ(rt::Decimal(state.list.TotalSelected), selected);
    EXPECT_EQ(rt::Decimal(state.list.TotalOpenAmount), open);
    EXPECT_EQ(rt::Decimal(state.list.TotalOpenRet), retention);
}

}  // namespace paytest
