/*
 * Builds a small company in the test files and runs the trade invoice form on it. SetUp writes
 * accounts, jobs, vendors and a batch and leaves batch 1 in the global APB record; run() loads the
 * invoice and the request into globals and calls the form. Data passes through these shared
 * records, so a helper that reads a file replaces what its record held. Steps for the form, such
 * as those of addLine, are queued on the user before run(). The other helpers write and read rows
 * directly, without the form.
 */
#include "trade_form_fixture.h"

#include <tuple>

#include "classlib/requests.h"
#include "runtime/window/window.h"
#include "suite/books/books.h"
#include "suite/data/gl_files.h"
#include "suite/data/globals.h"
#include "suite/data/globals_queues.h"
#include "suite/data/invoice_files.h"
#include "suite/data/jc_files.h"
#include "suite/data/payment_files.h"
#include "suite/data/po_files.h"
#include "suite/data/system_files.h"
#include "suite/data/vendor_files.h"
#include "vlmap/batches/services.h"
#include "vlmap/invoices/invoice_values.h"
#include "vlmap/invoices/update_ap_inv.h"

namespace invoicetest {
namespace {
const auto dec = rt::Decimal::fromText;
}  // namespace

void TradeForm::SetUp() {
    InvoiceTest::SetUp();
    // A fatal failure inside a called function ends just that function; the wrapper ends SetUp
    // too, before rows are written to files that were not created.
    ASSERT_NO_FATAL_FAILURE(
        vlmtest::createFiles({&API, &APIPB, &APDPB, &APIP, &APDP, &POM, &POD, &POR, &PODS}));
    COSTCODELEN = uint8_t(2);
    // The job ids below have five characters to match this length, so change them together.
    JOBIDLEN = uint8_t(5);
    GENERIC = uint8_t(0);
    COUNTRY = rt::Text<30>("");
    for (auto [account, description, type] :
         {std::tuple{"5000", "Supplies", "E"}, {"2000", "Accounts Payable", "L"}, {"1000", "Checking", "A"}})
        add(GLM, [&] {
            GLM.Account = account;
            GLM.Description = description;
            GLM.AccountType = type;
        });
    setCompany([] {
        SYS.APAccount = "2000";
        SYS.CheckingAccount = "1000";
    });
    struct Job {
        const char *id, *name;
        uint8_t active, closed;
    };
    // An open job, one closed but still active, and an inactive one. The lambda holds j by
    // reference, so it has to be called before the loop moves on.
    for (Job j : {Job{"12000", "Main Street", 1, 0}, Job{"20000", "Old Mill", 1, 1}, Job{"30000", "Quiet Lane", 0, 0}})
        books::job({.id = j.id, .name = j.name, .more = [&j](JCHEADERRecord& r) {
                        r.Active = j.active;
                        r.Closed = j.closed;
                    }});
    books::vendor({.id = 42, .name = "Cole Steel", .more = [](APVENDORRecord& v) {
        v.DueType = "N";
        v.DueDays = 30;
        v.APAccount = "2000";
    }});
    books::vendor({.id = 43, .name = "Dale Lumber"});
    add(APB, [] {
        APB.BatchID = 1;
        APB.Description = "Weekly";
    });
    // Reads batch 1 back so that its row stays in the APB record after the close, where the form
    // finds its batch.
    ASSERT_EQ(APB.OPEN(), 0);
    APB.BatchID = 1;
    ASSERT_EQ(APB.GET(APB.key("KEYBATCHID")), 0);
    APB.CLOSE();
    // These globals outlive a test in the same process; without the reset a date, job or pending
    // flag from an earlier test would reach this one's form.
    vlmap::POReconcileMode = uint8_t(0);
    vlmap::RememberedInvoiceDate = rt::Date(0);
    vlmap::RememberedPrePaid = uint8_t(0);
    vlmap::RememberedTradeJobID = rt::Text<10>();
    vlmap::RememberedTradeJobName = rt::Text<50>();
    vlmap::RecalcAmountsPending = 0;
    vlmap::RecalcDiscountPending = 0;
    vlmap::InsertLinePending = 0;
    vlmap::SelectTaxPending = 0;
}

void TradeForm::TearDown() {
    COSTCODELEN = uint8_t(0);
    JOBIDLEN = uint8_t(0);
    InvoiceTest::TearDown();
}

void TradeForm::run(int request, uint32_t invoice) {
    // Cleared first, so that for invoice 0 the form starts from an empty record and not from the
    // row last read.
    APIB.CLEAR();
    if (invoice != 0) {
        EXPECT_EQ(APIB.OPEN(), 0);
        APIB.InvoiceID = invoice;
        EXPECT_EQ(APIB.GET(APIB.key("KEYINVOICEID")), 0);
        APIB.CLOSE();
    }
    GLOBALREQUEST = uint8_t(request);
    UpdateAPInv();
}

void TradeForm::addLine(const std::string& account, const std::string& amount) {
    // With a quantity of 1 the unit cost typed is also the line's amount.
    user.press("?Insert:3")
        .window(kAddingLine)
        .choose("?APDB:DetailType", "G/L Account")
        .type("?APDB:ControlAccount", account)
        .type("?APDB:Quantity", "1")
        .type("?APDB:UnitCost", amount)
        .press("?OK");
}

uint32_t TradeForm::addInvoice(const std::string& number, const std::vector<std::string>& amounts,
                               uint32_t vendor) {
    // EXPECT is used because ASSERT returns without a value, which does not compile in a function
    // that answers a number.
    EXPECT_EQ(APIB.OPEN(), 0);
    APIB.SET();
    // The next number is one past the highest in the file: 1 for an empty file, 5 after 1 and 4.
    uint32_t id = 1;
    while (APIB.NEXT() == 0) id = std::max(id, APIB.InvoiceID + 1);
    APIB.CLOSE();
    rt::Decimal total;
    for (const std::string& amount : amounts) {
        EXPECT_EQ(APDB.OPEN(), 0);
        APDB.SET();
        // Scanned again for every amount, since the line just added has taken a number. Line
        // numbers run across all invoices.
        uint32_t line = 1;
        while (APDB.NEXT() == 0) line = std::max(line, APDB.DetailID + 1);
        APDB.CLOSE();
        add(APDB, [&] {
            APDB.DetailID = line;
            APDB.InvoiceID = id;
            APDB.DetailType = "G/L Account";
            APDB.ControlAccount = "5000";
            APDB.Amount = dec(amount);
            APDB.TotalAmount = dec(amount);
            APDB.Quantity = dec("1");
        });
        total += dec(amount);
    }
    // Written after the lines, when the total is known: 100.00 and 50.00 give 150.00 both before
    // tax and approved.
    add(APIB, [&] {
        APIB.InvoiceID = id;
        APIB.BatchNo = "1";
        APIB.Type = "T";
        APIB.PayStatusFlag = "O";
        APIB.VendorID = vendor;
        APIB.InvoiceNo = number;
        APIB.InvoiceDate = rt::DATE(3, 1, 2026);
        APIB.PreTaxAmount = total;
        APIB.ApprovedAmount = total;
    });
    return id;
}

void TradeForm::editInvoice(uint32_t invoice, const std::function<void()>& edit) {
    ASSERT_EQ(APIB.OPEN(), 0);
    ASSERT_EQ(APB.OPEN(), 0);
    ASSERT_EQ(SYS.OPEN(), 0);
    APIB.InvoiceID = invoice;
    // For 0 the read is skipped, and the PUT below is skipped with it.
    ASSERT_EQ(invoice == 0 || APIB.GET(APIB.key("KEYINVOICEID")) == 0, true);
    APB.BatchID = 1;
    ASSERT_EQ(APB.GET(APB.key("KEYBATCHID")), 0);
    SYS.SET();
    ASSERT_EQ(SYS.NEXT(), 0);
    edit();
    if (invoice != 0) { EXPECT_EQ(APIB.PUT(), 0); }
    EXPECT_EQ(APB.PUT(), 0);
    EXPECT_EQ(SYS.PUT(), 0);
    SYS.CLOSE();
    APB.CLOSE();
    APIB.CLOSE();
}

void TradeForm::clearInvoices() {
    // The casts give both files one common type, which the braced list needs.
    for (rt::FileBase* file : {static_cast<rt::FileBase*>(&APIB), static_cast<rt::FileBase*>(&APDB)}) {
        ASSERT_EQ(file->OPEN(), 0);
        file->SET();
        while (file->NEXT() == 0) ASSERT_EQ(file->DELETE(), 0);
        file->CLOSE();
    }
    editInvoice(0, [] {
        SYS.WarnMissingInvoiceNo = 0;
        SYS.MaxInvoiceAmount = rt::Decimal();
        APB.WarnPrepaid = 0;
    });
}

std::vector<APINVBRecord> TradeForm::invoices() {
    std::vector<APINVBRecord> rows;
    EXPECT_EQ(APIB.OPEN(), 0);
    // Reading moves through the shared APIB record, so values set there before the call are lost;
    // the list holds copies.
    APIB.SET();
    while (APIB.NEXT() == 0) rows.push_back(APIB);
    APIB.CLOSE();
    return rows;
}

std::size_t TradeForm::rows(rt::FileBase& file) {
    EXPECT_EQ(file.OPEN(), 0);
    file.SET();
    std::size_t count = 0;
    while (file.NEXT() == 0) ++count;
    file.CLOSE();
    return count;
}

}  // namespace invoicetest
