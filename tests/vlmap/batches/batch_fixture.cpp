#include "batch_fixture.h"

#include <filesystem>

#include "classlib/error_class.h"
#include "runtime/decimal.h"
#include "runtime/files.h"
#include "runtime/store/errors.h"
#include "suite/data/call_log.h"
#include "suite/data/gl_files.h"
#include "suite/data/globals.h"
#include "suite/data/invoice_files.h"
#include "suite/data/payment_files.h"
#include "suite/data/system_files.h"
#include "suite/data/vendor_files.h"
#include "support/sign_on.h"
#include "vlmap/batches/batch_number.h"
#include "vlmap/frame/lifecycle.h"

namespace batchtest {

BatchTest::BatchTest()
    : ModuleCompany({.who = {.user = "TST"},
                     .settingsFolder = true,
                     .files = {&APB, &APIB, &APDB, &APIPB, &APDPB, &API, &APD, &APIP, &APDP, &NOTE, &IMG, &NET, &APV,
                               &GLM, &CTRL, &SYS, &USR, &ULOG}}) {}

void BatchTest::SetUp() {
    GLO.LOGUSERACTIVITY = 0;
    ModuleCompany::SetUp();
}

void BatchTest::addBatch(const Batch& b) {
    ASSERT_EQ(APB.OPEN(), 0);
    APB.CLEAR();
    APB.BatchID = b.id;
    APB.Description = b.description;
    APB.UserID = b.owner;
    APB.Secure = b.secure;
    APB.InUseBy = b.inUseBy;
    APB.SortID = b.sortID ? b.sortID : b.id;
    APB.Repeating = b.repeating;
    APB.DefaultInvoiceType = "T";
    EXPECT_EQ(APB.ADD(), 0) << rt::ERROR();
    APB.CLOSE();
}

void BatchTest::addBatches(std::initializer_list<Batch> batches) {
    for (const Batch& b : batches) addBatch(b);
}

uint32_t BatchTest::addInvoice(const Invoice& i) {
    EXPECT_EQ(APIB.OPEN(), 0);
    APIB.CLEAR();
    APIB.InvoiceID = i.id;
    APIB.BatchNo = vlmap::BatchNoText(i.batch);
    APIB.VendorID = i.vendor;
    APIB.InvoiceNo = i.number;
    APIB.Type = i.type;
    APIB.PayStatusFlag = "O";
    APIB.InvoiceDate = i.date;
    APIB.ApprovedAmount = rt::Decimal::fromText(i.amount);
    EXPECT_EQ(APIB.ADD(), 0) << rt::ERROR();
    const uint32_t id = APIB.InvoiceID;
    APIB.CLOSE();
    return id;
}

uint32_t BatchTest::addLine(uint32_t invoiceID, const std::string& amount, const std::string& account) {
    EXPECT_EQ(APDB.OPEN(), 0);
    APDB.CLEAR();
    APDB.InvoiceID = invoiceID;
    APDB.ControlAccount = account;
    APDB.DetailType = "G/L Account";
    APDB.Amount = rt::Decimal::fromText(amount);
    APDB.TotalAmount = rt::Decimal::fromText(amount);
    EXPECT_EQ(APDB.ADD(), 0) << rt::ERROR();
    const uint32_t id = APDB.DetailID;
    APDB.CLOSE();
    return id;
}

void BatchTest::signOnOther(const std::string& user) {
    ASSERT_EQ(NET.OPEN(), 0);
    NET.CLEAR();
    NET.UserID = user;
    NET.CompanyID = COMPANYID().str();
    NET.Company = COMPANYID().str();
    EXPECT_EQ(NET.ADD(), 0) << rt::ERROR();
    NET.CLOSE();
}

std::vector<uint32_t> BatchTest::invoiceIDs(uint16_t batch) {
    std::vector<uint32_t> ids;
    rt::File<APINVBRecord> probe(APINVBDeclaration(), "APINVBPROBE", "PRB");
    if (probe.OPEN() != 0) return ids;
    const std::string number = vlmap::BatchNoText(batch);
    probe.BatchNo = number;
    const rt::KeyRef key = probe.key("KEYBATCHNO");
    probe.SET(key, key);
    while (probe.NEXT() == 0 && probe.BatchNo == number) ids.push_back(probe.InvoiceID);
    probe.CLOSE();
    return ids;
}

std::string BatchTest::inUseBy(uint16_t batch) {
    rt::File<APBATCHRecord> probe(APBATCHDeclaration(), "APBATCHPROBE", "PRB");
    if (probe.OPEN() != 0) return "(no file)";
    probe.BatchID = batch;
    const std::string mark = probe.GET(probe.key("KeyBatchID")) == 0 ? probe.InUseBy.str() : "(no batch)";
    probe.CLOSE();
    return mark;
}

}  // namespace batchtest
