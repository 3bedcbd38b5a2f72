/*
 * Puts prepaid batch invoices on file and checks both families of payment files when a case ends.
 * addInvoice and addLine write only the APIB and APDB rows, so payment rows come from saveInvoice,
 * which rebuilds them from the stored invoice. A case therefore adds the invoice and its lines
 * first, then saves.
 */
#include "prepaid_fixture.h"

#include <gmock/gmock.h>

#include "runtime/decimal.h"
#include "runtime/store/errors.h"
#include "support/company_folder.h"
#include "suite/data/invoice_files.h"
#include "suite/data/payment_files.h"
#include "vlmap/invoices/invoice_payment_rows.h"
#include "vlmap/invoices/invoice_payment_rows_check.h"
#include "vlmap/payments/services.h"

namespace invoicetest {

void PrepaidTest::SetUp() {
    InvoiceTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(vlmtest::createFiles({&APIPB, &APDPB, &APLW, &API, &APD, &APIP, &APDP}));
}

void PrepaidTest::TearDown() {
    // Checked before the base teardown, while the files are still as the case left them.
    expectPaymentFilesSound();
    InvoiceTest::TearDown();
}

void PrepaidTest::addInvoice(uint32_t id, const std::function<void(APINVBRecord&)>& edit) {
    add(APIB, [&] {
        APIB.InvoiceID = id;
        APIB.BatchNo = "1";
        APIB.VendorID = kVendor;
        APIB.Type = "T";
        APIB.InvoiceNo = "INV-9";
        APIB.InvoiceDate = rt::DATE(5, 1, 2026);
        APIB.DueDate = rt::DATE(6, 1, 2026);
        APIB.PayStatusFlag = "O";
        APIB.PrePaid = 1;
        APIB.CheckNo = "1234";
        APIB.CheckingAccount = "1000";
        APIB.PaidDate = kPaid;
        APIB.JobID = "J100";
        APIB.ApprovedAmount = rt::Decimal::fromText("1000.00");
        APIB.APAccount = "2000";
        // Runs after the defaults, so it can override any of them, the id included; an empty
        // function is skipped.
        if (edit) edit(APIB);
    });
}

void PrepaidTest::addLine(uint32_t invoice, uint32_t detail, const char* total) {
    add(APDB, [&] {
        APDB.DetailID = detail;
        APDB.InvoiceID = invoice;
        APDB.DetailType = "Job";
        APDB.JobID = "J100";
        APDB.Amount = APDB.TotalAmount = rt::Decimal::fromText(total);
    });
}

void PrepaidTest::saveInvoice(uint32_t id) {
    // The file objects differ in type, so the casts give the braced list one element type to loop
    // over.
    for (rt::FileBase* file : {static_cast<rt::FileBase*>(&APIB), static_cast<rt::FileBase*>(&APDB),
                               static_cast<rt::FileBase*>(&APIPB), static_cast<rt::FileBase*>(&APDPB)})
        ASSERT_EQ(file->OPEN(), 0) << file->name();
    APIB.InvoiceID = id;
    ASSERT_EQ(APIB.GET(APIB.key("KEYINVOICEID")), 0) << rt::ERROR();
    // Works on the APIB buffer just read, so it must come between GET and PUT: whatever it sets
    // there is written with the row.
    vlmap::RebuildInvoicePaymentRows(APIB);
    EXPECT_EQ(APIB.PUT(), 0) << rt::ERROR();
    APDPB.CLOSE();
    APIPB.CLOSE();
    APDB.CLOSE();
    APIB.CLOSE();
}

APINVBRecord PrepaidTest::storedInvoice(uint32_t id) {
    APINVBRecord stored;
    EXPECT_EQ(APIB1.OPEN(), 0);
    APIB1.InvoiceID = id;
    // EXPECT is used because ASSERT cannot return from a function that gives back a value.
    EXPECT_EQ(APIB1.GET(APIB1.key("KEYINVOICEID")), 0) << rt::ERROR();
    stored = APIB1.record();
    APIB1.CLOSE();
    return stored;
}

void PrepaidTest::expectPaymentFilesSound() {
    EXPECT_THAT(vlmap::BatchPaymentProblems(), ::testing::IsEmpty());
    EXPECT_THAT(vlmap::PaymentProblems(), ::testing::IsEmpty());
}

}  // namespace invoicetest
