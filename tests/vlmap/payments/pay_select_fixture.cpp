/*
 * Writes the company of posted invoices that the candidate list and selection window are tested
 * on, with its vendors, one EFT registration and five payment rows. The table holds dates as
 * distances from a fixed today and amounts as text, and SetUp turns each entry into an API record.
 * The payment rows follow, since each one reads its invoice back. The remaining helpers change the
 * saved limits or replace an invoice's pending payment. They work through the shared API, APIP and
 * APL buffers, so the record read last is the one the next call acts on.
 */
#include "pay_select_fixture.h"

#include <filesystem>

#include "classlib/error_class.h"
#include "runtime/files.h"
#include "runtime/store/errors.h"
#include "suite/books/books.h"
#include "suite/data/globals.h"
#include "suite/data/invoice_files.h"
#include "suite/data/gl_files.h"
#include "suite/data/jc_files.h"
#include "suite/data/payment_files.h"
#include "suite/data/payroll_files.h"
#include "suite/data/report_files.h"
#include "suite/data/system_files.h"
#include "suite/data/vendor_files.h"
#include "support/list_rows.h"
#include "support/sign_on.h"
#include "vlmap/frame/lifecycle.h"
#include "vlmap/payments/pay_limits.h"
#include "vlmap/payments/services.h"

namespace paylist {
namespace {

// SetUp creates these files and TearDown closes the same list, so a file added here is covered at
// both ends.
const std::initializer_list<rt::FileBase*> kFiles = {&API, &APD, &APIP, &APDP, &APV, &PRDD, &APL,
                                                     &LL,  &ULOG, &SYS, &JCC,  &EXP,  &NOTE, &GLM, &ARS, &JCH,
                                                     &JCM, &PRE};

// One table entry as plain values. With today at 15 June 2026, invoice 115 with days -2, 11 and 5
// is dated 13 June, due 26 June, and its discount expires 20 June.
struct Invoice {
    uint32_t id, vendor;
    const char* type;
    const char* number;
    const char* job;
    int invoiceDay, dueDay, discountDay;  // days from today
    const char *approved, *retention, *payments, *discount, *discountTaken, *retentionApplied;
    uint8_t hold;
    const char* status;
};

// The fifteen invoices, in the order they are written.
const Invoice kInvoices[] = {
    {101, 10, "T", "A-101", "J1", -40, -5, -20, "100.00", "0", "0", "0", "0", "0", 0, "O"},       // overdue
    {102, 10, "S", "A-102", "J1", -30, 3, -10, "200.00", "0", "0", "0", "0", "0", 0, "O"},        // due soon, selected in full
    {103, 20, "S", "B-103", "J2", -20, 20, -10, "300.00", "30.00", "0", "0", "0", "0", 0, "O"},   // part by EFT
    {104, 20, "T", "B-104", "", -10, -1, -1, "50.00", "0", "0", "0", "0", "0", 1, "O"},          // held
    {105, 30, "S", "Z-105", "J1", -90, -60, -60, "1000.00", "100.00", "900.00", "0", "0", "0", 0, "O"},  // retention only
    {106, 30, "S", "Z-106", "J2", -90, 30, -60, "1000.00", "100.00", "900.00", "0", "0", "0", 0, "O"},   // its retention selected
    {107, 30, "S", "Z-107", "J3", -90, 30, -60, "1000.00", "100.00", "900.00", "0", "0", "0", 0, "O"},   // half its retention
    {108, 10, "T", "A-108", "", -50, 30, -50, "100.00", "0", "100.00", "0", "0", "0", 0, "O"},     // nothing open
    {109, 10, "T", "A-109", "", -50, 30, -50, "100.00", "0", "0", "0", "0", "0", 0, "P"},          // paid
    {110, 20, "T", "B-110", "J1", -5, 25, 0, "80.00", "0", "0", "5.00", "0", "0", 0, "O"},        // discount expires today
    {111, 20, "T", "B-111", "J2", -5, 25, -1, "80.00", "0", "0", "5.00", "0", "0", 0, "O"},       // expired yesterday
    {112, 10, "T", "A-112", "J3", -60, 40, -60, "500.00", "0", "200.00", "0", "0", "0", 0, "O"},  // partly paid
    {113, 30, "T", "Z-113", "", -400, 40, -400, "70.00", "0", "0", "0", "0", "0", 0, "O"},         // old invoice date
    {114, 10, "T", "A-114", "", -3, 27, -3, "-40.00", "0", "0", "0", "0", "0", 0, "O"},            // a credit
    {115, 20, "S", "B-115", "J3", -2, 11, 5, "60.00", "0", "0", "2.00", "1.00", "0", 0, "O"},     // discount taken in part
};

rt::Decimal amount(const char* text) { return rt::Decimal::fromText(text); }

// Adds one payment row to an invoice, pending when `posted` is 0. The invoice is read first
// because the row, its pay type and its job are taken from the API buffer.
void writeRow(uint32_t invoice, const char* paid, const char* retention, uint8_t choice, uint32_t posted = 0) {
    API.InvoiceID = invoice;
    ASSERT_EQ(API.GET(API.key("KEYINVOICEID")), 0);
    ASSERT_TRUE(vlmap::WritePaymentRow(API, {amount(paid), rt::Decimal(), amount(retention)},
                                       vlmap::StoredPayTypeOf(choice, vlmap::PendingHandPayment(API)), 0, API.JobID));
    if (posted == 0) {
        // A pending row has to show in the invoice's own totals too. The amounts are added and not
        // set, so three rows of 10.00 leave 30.00 pending.
        API.PendingPayments = rt::Decimal(API.PendingPayments) + amount(paid);
        API.RetentionToBePosted = rt::Decimal(API.RetentionToBePosted) + amount(retention);
        ASSERT_EQ(API.PUT(), 0);
        return;
    }
    // A posted row changes only APIP, through the row just written and still in its buffer. The
    // invoice is left alone because the table already counts the payment: 112 has Payments of
    // 200.00.
    APIP.Posted = posted;
    APIP.FPPosted = 5;
    APIP.FPPostedLabel = "05/26";
    APIP.PostedJournalNo = 77;
    ASSERT_EQ(APIP.PUT(), 0);
}

}  // namespace

// The clock is fixed to the same day the table's offsets count from, so overdue, due-soon and
// expiring invoices stay so whatever the real date is.
PaySelectFixture::PaySelectFixture()
    : ModuleCompany({.who = {.user = "TST"}, .settingsFolder = true, .clock = rt::ClockReading{kToday, 4561235}}) {}

void PaySelectFixture::SetUp() {
    // Activity logging is off before the base setup starts; a test that wants entries turns it on
    // itself.
    GLO.LOGUSERACTIVITY = 0;
    ModuleCompany::SetUp();
    // A fatal failure in the base SetUp returns only from that function, so it has to be asked for
    // here.
    if (HasFatalFailure()) return;
    ASSERT_NO_FATAL_FAILURE(vlmtest::createFiles(kFiles, true));
    books::vendor({.id = 10, .name = "ACME SUPPLY"});
    // The two leading blanks are part of the data: they make this vendor sort ahead of ACME
    // SUPPLY.
    books::vendor({.id = 20, .name = "  bolt works"});
    books::vendor({.id = 30, .name = "Zenith Subcontracting"});
    // This record makes vendor 20 the EFT vendor; its invoices carry the EFT icon and are the ones
    // the EFT limit admits.
    PRDD.CLEAR();
    PRDD.VendorID = 20;
    PRDD.PreNoteStatus = rt::Decimal(1);
    ASSERT_EQ(PRDD.ADD(), 0);
    for (const Invoice& i : kInvoices) {
        API.CLEAR();
        API.InvoiceID = i.id;
        API.VendorID = i.vendor;
        API.Type = i.type;
        API.InvoiceNo = i.number;
        API.JobID = i.job;
        API.InvoiceDate = kToday + i.invoiceDay;
        API.DueDate = kToday + i.dueDay;
        API.DiscountExpires = kToday + i.discountDay;
        API.ApprovedAmount = amount(i.approved);
        API.Retention = amount(i.retention);
        API.Payments = amount(i.payments);
        API.Discount = amount(i.discount);
        API.DiscountTaken = amount(i.discountTaken);
        API.RetentionBillingsApplied = amount(i.retentionApplied);
        API.HoldPayment = i.hold;
        API.PayStatusFlag = i.status;
        API.Posted = 1;
        API.APAccount = "2000";
        ASSERT_EQ(API.ADD(), 0) << rt::ERROR();
    }
    // 102 and 106 are selected in full. 103 keeps 300 - 30 - 100 = 170.00 open, and 107 keeps
    // 50.00 of its 100.00 retention. The row of 112 is posted, so that invoice counts as partly
    // paid and not as selected.
    ASSERT_NO_FATAL_FAILURE(writeRow(102, "200.00", "0", vlmap::PayByCheck));
    ASSERT_NO_FATAL_FAILURE(writeRow(103, "100.00", "0", vlmap::PayByEft));
    ASSERT_NO_FATAL_FAILURE(writeRow(106, "0", "100.00", vlmap::PayByCheck));
    ASSERT_NO_FATAL_FAILURE(writeRow(107, "0", "50.00", vlmap::PayByCheck));
    ASSERT_NO_FATAL_FAILURE(writeRow(112, "200.00", "0", vlmap::PayByCheck, 1));
}

void PaySelectFixture::TearDown() {
    // The check reads the payment files, so it runs before they are closed. Comparing with an
    // empty list prints the problems found when it fails.
    EXPECT_EQ(vlmap::PaymentProblems(), std::vector<std::string>{});
    for (rt::FileBase* file : kFiles) file->CLOSE();
    ModuleCompany::TearDown();
}

// Either branch leaves the limits record in the APL buffer, where `change` edits it and PUT stores
// it. Earlier limits stay in force unless `change` clears them.
void PaySelectFixture::setLimits(const std::function<void()>& change) {
    if (!vlmap::ReadPaymentLimits()) {
        APL.CLEAR();
        APL.Report = vlmap::kPaymentSelectionReport;
        vlmap::ClearPaymentLimits(APL.record());
        ASSERT_EQ(APL.ADD(), 0) << rt::ERROR();
    }
    change();
    ASSERT_EQ(APL.PUT(), 0) << rt::ERROR();
}

void PaySelectFixture::addToList(const char* type, uint32_t vendor, const char* job) {
    // The list row is tied to the limits by LimitID, so the record must have been saved and be in
    // the buffer first.
    ASSERT_TRUE(vlmap::ReadPaymentLimits());
    vlmtest::addListRow({.format = APL.LimitID, .list = type, .number = vendor, .text = job});
}

// Replaces the pending payment by a hand check. The check fields are stored before the rows are
// written, because writeRow reads the invoice again and derives the pay type from them.
void PaySelectFixture::payByHand(uint32_t invoice, int rows) {
    API.InvoiceID = invoice;
    ASSERT_EQ(API.GET(API.key("KEYINVOICEID")), 0);
    vlmap::RemovePendingPayment(API, true);
    vlmap::ClearPendingFields(API);
    API.PendingHandCheck = "1001";
    API.PendingHandCheckDate = kToday;
    API.PendingCheckingAccount = "1010";
    ASSERT_EQ(API.PUT(), 0);
    for (int n = 0; n < rows; ++n) ASSERT_NO_FATAL_FAILURE(writeRow(invoice, "10.00", "0", vlmap::PayByHand));
}

void PaySelectFixture::selectPending(uint32_t invoice, const char* paid) {
    API.InvoiceID = invoice;
    ASSERT_EQ(API.GET(API.key("KEYINVOICEID")), 0);
    vlmap::RemovePendingPayment(API, true);
    vlmap::ClearPendingFields(API);
    // The cleared totals must be stored before writeRow reads the invoice again and adds to them.
    // Otherwise replacing 100.00 by 40.00 would leave 140.00 pending. An amount of zero stops
    // here, which deselects the invoice.
    ASSERT_EQ(API.PUT(), 0);
    if (!amount(paid).isZero()) { ASSERT_NO_FATAL_FAILURE(writeRow(invoice, paid, "0", vlmap::PayByCheck)); }
}

}  // namespace paylist
