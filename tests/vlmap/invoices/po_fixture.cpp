#include "po_fixture.h"

#include "runtime/decimal.h"
#include "support/company_folder.h"
#include "vlmap/batches/services.h"

namespace invoicetest {

void POTest::SetUp() {
    InvoiceTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(vlmtest::createFiles({&POM, &POD, &POR, &PODS}));
}

void POTest::addOrder(uint32_t id, const char* taxRate, const char* taxAmount, const std::function<void()>& edit) {
    add(POM, [&] {
        POM.POID = id;
        POM.VendorID = 10;
        POM.PONumber = "PO" + std::to_string(id);
        POM.TaxRate = rt::Decimal::fromText(taxRate).toDouble();
        POM.TaxAmount = rt::Decimal::fromText(taxAmount);
        if (edit) edit();
    });
}

void POTest::addLine(uint32_t order, uint32_t detail, const char* quantity, const char* price, uint8_t taxable,
                     const std::function<void()>& edit) {
    add(POD, [&] {
        POD.POID = order;
        POD.DetailID = detail;
        POD.Description = "Line " + std::to_string(detail);
        POD.QtyOrdered = rt::Decimal::fromText(quantity);
        POD.UnitPrice = rt::Decimal::fromText(price).toDouble();
        POD.DetailType = "G/L Account";
        POD.ControlAccount = "5000";
        POD.Taxable = taxable;
        if (edit) edit();
    });
}

void POTest::addInvoice(uint32_t id, uint32_t order) {
    add(APIB, [&] {
        APIB.InvoiceID = id;
        APIB.VendorID = 10;
        APIB.POID = order;
        APIB.Type = "T";
    });
}

void POTest::addReconciliation(uint32_t invoice, uint32_t detail, const char* quantity, const char* tax) {
    add(POR, [&] {
        POR.DetailID = detail;
        POR.InvoiceID = invoice;
        POR.Type = "I";
        POR.QtyInvoiced = rt::Decimal::fromText(quantity);
        POR.TaxAmount = rt::Decimal::fromText(tax);
    });
}

PODETAILRecord POTest::line(uint32_t detail) {
    EXPECT_EQ(POD.OPEN(), 0);
    POD.DetailID = detail;
    EXPECT_EQ(POD.GET(POD.key("KEYDETAILID")), 0) << "line " << detail;
    PODETAILRecord row = POD;
    POD.CLOSE();
    return row;
}

std::vector<APDETBRecord> POTest::invoiceLines(uint32_t invoice) {
    std::vector<APDETBRecord> rows;
    EXPECT_EQ(APDB.OPEN(), 0);
    vlmap::ReadInvoiceRows(APDB, invoice, [&] {
        rows.push_back(APDB);
        return true;
    });
    APDB.CLOSE();
    return rows;
}

std::vector<PORECRecord> POTest::reconciliations(uint32_t invoice) {
    std::vector<PORECRecord> rows;
    EXPECT_EQ(POR.OPEN(), 0);
    POR.CLEAR();
    POR.InvoiceID = invoice;
    vlmap::ReadRowsWhile(POR, POR.key("KEYINVOICEID"), [&] { return POR.InvoiceID == invoice; }, [&] {
        rows.push_back(POR);
        return true;
    });
    POR.CLOSE();
    return rows;
}

}  // namespace invoicetest
