/*
 * Builds a contract whose earlier invoices hold retention, and drives the form that releases it.
 * RetentionTest keeps the payment invoice in the APIB buffer alone, while RetentionForm also files
 * the job, cost codes, vendor, batch and three earlier invoices the form works from. The form
 * takes its input from the APIB and APB buffers and GLOBALREQUEST. Steps given through contract
 * and shows are only queued on the user script, so they come before run, which starts the form
 * that plays them.
 */
#include "ret_fixture.h"

#include "runtime/window/window.h"

#include "suite/books/books.h"
#include "suite/data/invoice_files.h"
#include "suite/data/jc_files.h"
#include "support/company_folder.h"
#include "suite/data/globals.h"
#include "suite/data/payment_files.h"
#include "suite/data/system_files.h"
#include "suite/data/vendor_files.h"
#include "vlmap/batches/services.h"
#include "vlmap/invoices/invoice_values.h"
#include "vlmap/invoices/update_ap_ret_invoice.h"

namespace invoicetest {

void RetentionTest::SetUp() {
    InvoiceTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(vlmtest::createFiles({&API}));
    primeInvoice();
}

void RetentionTest::addEarlier(const Earlier& e) {
    add(API, [&] {
        API.InvoiceID = e.id;
        API.InvoiceNo = "E-" + std::to_string(e.id);
        // A zero date means none was given: invoice 7 then gets 80007, so higher ids are also
        // later invoices.
        API.InvoiceDate = e.date != 0 ? e.date : rt::Date(80000 + e.id);
        API.Type = "S";
        API.Posted = e.posted;
        API.FPPosted = e.posted ? 5 : 0;
        API.JobID = e.job;
        API.CostCode = e.code;
        API.ApprovedAmount = dec("5000.00");
        API.Retention = dec(e.retention);
        API.RetentionBillingsApplied = dec(e.billed);
        API.RetentionToBePosted = dec(e.toBePosted);
        API.PayStatusFlag = "O";
    });
}

void RetentionTest::primeInvoice() {
    APIB.CLEAR();
    APIB.InvoiceID = kRetInvoice;
    APIB.Type = "R";
    APIB.JobID = "100000";
    APIB.CostCode = "1200S";
}

// Writes just the line; the earlier invoice named by recInvID is not marked as reserved here,
// which storedInvoice does for itself.
void RetentionTest::addRelease(uint32_t recInvID, const char* amount) {
    add(APDB, [&] {
        APDB.InvoiceID = kRetInvoice;
        APDB.RecInvID = recInvID;
        APDB.AmtRec = dec(amount);
    });
}

std::vector<std::string> RetentionTest::released(uint32_t invoice) {
    std::vector<std::string> amounts;
    for (const APDETBRecord& line : lines())
        if (line.InvoiceID == invoice) amounts.push_back(line.AmtRec.value().toText());
    return amounts;
}

// The record stays in the API buffer after CLOSE, and standing reads it from there. A failed
// ASSERT ends this helper, not the calling case.
void RetentionTest::readEarlier(uint32_t id) {
    ASSERT_EQ(API.OPEN(), 0);
    API.CLEAR();
    API.InvoiceID = id;
    ASSERT_EQ(API.GET(API.key("KEYINVOICEID")), 0);
    API.CLOSE();
}

void RetentionForm::SetUp() {
    RetentionTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(vlmtest::createFiles({&APIPB, &APDPB, &APIP, &APDP}));
    // These lengths are globals that outlive a case, so TearDown sets them back to 0.
    COSTCODELEN = uint8_t(4);
    JOBIDLEN = uint8_t(6);
    setCompany([] { SYS.CheckingAccount = "1000"; });
    books::job({.id = "100000", .name = "Harbor Pier", .more = [](JCHEADERRecord& j) { j.Active = 1; }});
    // Vendor 42 is the one filed below; 1300S has vendor 0, for a contract without a
    // subcontractor.
    for (auto [code, vendor] : {std::pair{"1200S", 42u}, std::pair{"1300S", 0u}})
        add(JCC, [&] {
            JCC.JobID = "100000";
            JCC.CostCode = code;
            JCC.EntryMask = code;
            JCC.Description = "Steel erection";
            JCC.VendorNo = vendor;
            JCC.CurrentBudget = dec("20000.00");
            JCC.CostToDate = dec("5000.00");
        });
    books::vendor({.id = 42, .name = "Cole Steel", .more = [](APVENDORRecord& v) {
        v.Type = "S";
        v.DueType = "N";
        v.DueDays = 30;
    }});
    add(APB, [] {
        APB.BatchID = 1;
        APB.Description = "Weekly";
    });
    // Leaves batch 1 in the APB buffer, since run itself prepares only APIB and the request.
    ASSERT_EQ(APB.OPEN(), 0);
    APB.BatchID = 1;
    ASSERT_EQ(APB.GET(APB.key("KEYBATCHID")), 0);
    APB.CLOSE();
    // Together these retain 950.00, and each is dated a day after the one before, so oldest first
    // is also id order.
    addEarlier({.id = 1, .retention = "400.00", .date = rt::Date(80001)});
    addEarlier({.id = 2, .retention = "250.00", .date = rt::Date(80002)});
    addEarlier({.id = 3, .retention = "300.00", .date = rt::Date(80003)});
    // Cleared so that a value remembered in one case cannot fill in the form of the next.
    vlmap::RememberedInvoiceDate = rt::Date(0);
    vlmap::RememberedPrePaid = uint8_t(0);
    vlmap::RememberedSubJobID = rt::Text<10>();
}

void RetentionForm::TearDown() {
    COSTCODELEN = uint8_t(0);
    JOBIDLEN = uint8_t(0);
    RetentionTest::TearDown();
}

void RetentionForm::run(int request, uint32_t invoice) {
    APIB.CLEAR();
    // Set after CLEAR, which would wipe it; 0 goes with a request for a new invoice.
    APIB.InvoiceID = invoice;
    GLOBALREQUEST = uint8_t(request);
    UpdateAPRetInvoice();
}

// Keeps three records in step: for "100.00", the invoice's approved amount, its release line and
// RetentionToBePosted of earlier invoice 1 all hold 100.00. Invoice 1 must already be on file, as
// SetUp leaves it.
void RetentionForm::storedInvoice(const char* released) {
    add(APIB, [&] {
        APIB.InvoiceID = kRetInvoice;
        APIB.BatchNo = "1";
        APIB.Type = "R";
        APIB.VendorID = 42;
        APIB.JobID = "100000";
        APIB.CostCode = "1200S";
        APIB.InvoiceNo = "RP-1";
        APIB.InvoiceDate = rt::Date(80100);
        APIB.ApprovedAmount = dec(released);
        APIB.PayStatusFlag = "O";
    });
    addRelease(1, released);
    ASSERT_EQ(API.OPEN(), 0);
    API.CLEAR();
    API.InvoiceID = 1;
    // The whole row is read first, so PUT changes two fields and keeps the others as stored.
    ASSERT_EQ(API.GET(API.key("KEYINVOICEID")), 0);
    API.RetentionToBePosted = dec(released);
    API.PayStatusFlag = "U";
    ASSERT_EQ(API.PUT(), 0);
    API.CLOSE();
}

std::vector<APINVBRecord> RetentionForm::invoices() {
    std::vector<APINVBRecord> rows;
    EXPECT_EQ(APIB.OPEN(), 0);
    // Starts from the beginning of the file; the loop ends at the first NEXT that returns
    // non-zero, and an empty file gives an empty vector.
    APIB.SET();
    while (APIB.NEXT() == 0) rows.push_back(APIB);
    APIB.CLOSE();
    return rows;
}

void RetentionForm::contract(const char* job, const char* code) {
    user.window(kAddingRetention).type("?APIB:JobID", job).type("?APIB:CostCode", code);
}

std::string RetentionForm::standing(uint32_t id) {
    readEarlier(id);
    return API.RetentionToBePosted.value().toText() + " " + API.PayStatusFlag.str();
}

std::function<void(rt::Window&)> RetentionForm::typeInCell(std::string typed) {
    // The text is captured by value because the step runs later, when this function has returned.
    return [typed](rt::Window& w) {
        // Searching back from position 0 tests the prefix only. If the focus is elsewhere, the
        // step stops before overwriting another control's text.
        ASSERT_EQ(w.control(w.focus()).useName().rfind("?List[", 0), 0u) << "a cell of the list is being edited";
        w.control(w.focus()).text = typed;
    };
}

void RetentionForm::shows(const char* use, const std::string& want) {
    // `want` is copied but `use` stays a bare pointer, so it must outlive the run, as a string
    // literal does.
    user.inspect([use, want](rt::Window& w) { EXPECT_EQ(text(w, use), want) << use; });
}

}  // namespace invoicetest
