#include "ret_fixture.h"

#include "suite/data/invoice_files.h"
#include "suite/data/jc_files.h"
#include "support/company_folder.h"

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

void RetentionTest::addRelease(uint32_t recInvID, const char* amount) {
    add(APDB, [&] {
        APDB.InvoiceID = kRetInvoice;
        APDB.RecInvID = recInvID;
        APDB.AmtRec = dec(amount);
    });
}

std::vector<std::string> RetentionTest::released() {
    std::vector<std::string> amounts;
    for (const APDETBRecord& line : lines())
        if (line.InvoiceID == kRetInvoice) amounts.push_back(line.AmtRec.value().toText());
    return amounts;
}

void RetentionTest::readEarlier(uint32_t id) {
    ASSERT_EQ(API.OPEN(), 0);
    API.CLEAR();
    API.InvoiceID = id;
    ASSERT_EQ(API.GET(API.key("KEYINVOICEID")), 0);
    API.CLOSE();
}

}  // namespace invoicetest
