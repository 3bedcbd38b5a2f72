/*
 * Builds the invoice company that the pending-payment window tests run in and reads the stored
 * results back for them. SetUp creates the payment files and the vendors and accounts the tests
 * refer to. A test then adds invoices, lines and pending rows and hands a procedure to runOn,
 * which gives it the invoice in the shared API buffer. The stored... readers scan whole files and
 * return copies, so a test compares what was written and not what a buffer holds. TearDown checks
 * the payment files again, so a test that leaves them inconsistent fails even if its own
 * expectations pass.
 */
#include "pay_change_fixture.h"

#include <gmock/gmock.h>

#include "runtime/store/errors.h"
#include "suite/books/books.h"
#include "suite/data/access.h"
#include "suite/data/gl_files.h"
#include "suite/data/globals.h"
#include "suite/data/system_files.h"
#include "suite/data/vendor_files.h"
#include "support/books_audit.h"
#include "support/company_folder.h"
#include "vlmap/payments/payment_values.h"
#include "vlmap/payments/services.h"

namespace paychange {

void PayChange::SetUp() {
    InvoiceTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(vlmtest::createFiles({&API, &APD, &APIP, &APDP, &APIPB}));
    rt::setClock([] { return rt::ClockReading{kToday, 0}; });
    // These are process-wide values, so a test that changed them would otherwise pass its mode on
    // to the next one.
    GENERIC = uint8_t(0);
    vlmap::ForceDiscount = uint8_t(0);
    vlmap::HandCheckFlag = 0;
    books::vendor({.id = 42, .name = "Cole Steel"});
    books::vendor({.id = 7, .name = "First Bank"});
    books::vendor({.id = 65536, .name = "Far Number Supply"});
    add(GLM, [] {
        GLM.Account = "1010";
        GLM.Description = "Checking";
    });
    add(GLM, [] {
        GLM.Account = "2050";
        GLM.Description = "Company card";
        GLM.AccountType = "V";
    });
    setCompany([] { SYS.CheckingAccount = "1010"; });
}

// Both checks need the company as the test left it, so they come before the base teardown; the
// clock is released after them.
void PayChange::TearDown() {
    EXPECT_THAT(vlmap::PaymentProblems(), ::testing::IsEmpty());
    EXPECT_EQ(audit_.run(dir.file("company.db")), "");
    rt::setClock({});
    InvoiceTest::TearDown();
}

// `fill` runs last, just before the record is added, so it can override each default set here, the
// vendor and the posted flag included.
void PayChange::addInvoice(uint32_t id, const char* type, const char* approved, const std::function<void()>& fill) {
    add(API, [&] {
        API.InvoiceID = id;
        API.VendorID = 42;
        API.Type = type;
        API.InvoiceNo = "INV-" + std::to_string(id);
        API.ApprovedAmount = rt::Decimal::fromText(approved);
        API.APAccount = "2000";
        API.SPAccount = "2100";
        API.PayStatusFlag = "O";
        API.Posted = 1;
        if (fill) fill();
    });
}

void PayChange::addLine(uint32_t invoice, uint32_t id, const char* job, const char* total, const char* paid,
                        const char* pending, uint16_t coPayee, const char* type) {
    add(APD, [&] {
        APD.DetailID = id;
        APD.InvoiceID = invoice;
        APD.DetailType = type;
        APD.JobID = job;
        APD.AccountDisplay = std::string(job) + " line " + std::to_string(id);
        APD.Amount = rt::Decimal::fromText(total);
        // Amount and TotalAmount get the same figure, so a line made here has no difference
        // between the two.
        APD.TotalAmount = rt::Decimal::fromText(total);
        APD.Payments = rt::Decimal::fromText(paid);
        APD.PendingPayments = rt::Decimal::fromText(pending);
        APD.CoPayee = coPayee;
    });
}

// Opens the file through Access, as a calling window would, and loads the invoice by key before
// the procedure starts. The local Closing object is built only after a successful open, so its
// Close always has an Open to match, even if the procedure throws.
void PayChange::runOn(uint32_t id, void (*procedure)()) {
    ASSERT_EQ(Access.APINV.Open(), cl::Level::Benign);
    API.CLEAR();
    API.InvoiceID = id;
    EXPECT_EQ(API.GET(API.key("KEYINVOICEID")), 0) << rt::ERROR();
    struct Closing {
        ~Closing() { Access.APINV.Close(); }
    } closing;
    procedure();
}

// Writes the payment row first and its shares straight after, since WriteLineShare is told the
// line and amount but not the row. This helper sets no pending totals itself; a test gives those
// through addInvoice's `fill` and addLine's `pending`.
void PayChange::addPendingRow(uint32_t invoice, const char* paid, const char* job, uint16_t coPayee,
                              const std::vector<std::pair<uint32_t, const char*>>& shares) {
    for (rt::FileBase* file : std::initializer_list<rt::FileBase*>{&API, &APIP, &APDP}) ASSERT_EQ(file->OPEN(), 0);
    API.InvoiceID = invoice;
    ASSERT_EQ(API.GET(API.key("KEYINVOICEID")), 0);
    EXPECT_TRUE(vlmap::WritePaymentRow(API, {rt::Decimal::fromText(paid), {}, {}},
                                       vlmap::StoredPayTypeOf(vlmap::PayByCheck, {}), coPayee, job));
    for (const auto& [line, amount] : shares) EXPECT_TRUE(vlmap::WriteLineShare(line, rt::Decimal::fromText(amount)));
    for (rt::FileBase* file : std::initializer_list<rt::FileBase*>{&API, &APIP, &APDP}) file->CLOSE();
}

namespace {

// Reads the file from its start and copies the records `keep` accepts. A file found closed is
// closed again, and one found open stays open, but its record buffer and position have moved.
template <class R, class Keep>
std::vector<R> readAll(rt::File<R>& file, Keep keep) {
    std::vector<R> rows;
    const bool wasOpen = file.isOpen();
    if (!wasOpen) {
        EXPECT_EQ(file.OPEN(), 0);
    }
    file.SET();
    while (file.NEXT() == 0)
        if (keep(file.record())) rows.push_back(file.record());
    if (!wasOpen) file.CLOSE();
    return rows;
}

// A second file object on the APINV declaration, so that reading stored invoices leaves the buffer
// and position of API alone.
thread_local rt::File<APINVRecord> Invoices(APINVDeclaration(), "TESTINVOICES", "TI");

}  // namespace

APINVRecord PayChange::storedInvoice(uint32_t id) {
    const auto all = readAll(Invoices, [&](const APINVRecord& r) { return r.InvoiceID == id; });
    // A missing or duplicated invoice fails here. With none found an empty record is returned,
    // because front() on an empty vector is undefined.
    EXPECT_EQ(all.size(), 1u);
    return all.empty() ? APINVRecord{} : all.front();
}

std::vector<APDETAILRecord> PayChange::storedLines(uint32_t invoice) {
    return readAll(APD, [&](const APDETAILRecord& r) { return r.InvoiceID == invoice; });
}

std::vector<APINVPMTRecord> PayChange::storedRows(uint32_t invoice) {
    return readAll(APIP, [&](const APINVPMTRecord& r) { return r.InvoiceID == invoice; });
}

std::vector<std::string> PayChange::sharesOf(uint32_t row) {
    std::vector<std::string> shares;
    for (const APDETPMTRecord& s : readAll(APDP, [&](const APDETPMTRecord& r) { return r.APIPID == row; }))
        shares.push_back(std::to_string(s.DetailID) + ":" + s.Amount.value().toText(2));
    return shares;
}

}  // namespace paychange
