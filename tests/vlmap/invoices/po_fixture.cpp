#include "po_fixture.h"

#include "runtime/decimal.h"
#include "runtime/store/file.h"
#include "support/company_folder.h"
#include "vlmap/batches/services.h"

namespace invoicetest {

namespace {

void addRow(rt::FileBase& file, const std::function<void()>& fill) {
    ASSERT_EQ(file.OPEN(), 0);
    file.CLEAR();
    fill();
    EXPECT_EQ(file.ADD(), 0) << file.name();
    file.CLOSE();
}

// Opens `file` for a read unless it is open already (a form under test
// holds it); closes it again only when it opened it here.
class ReadOpen {
public:
    explicit ReadOpen(rt::FileBase& file) : file_(file), opened_(file.OPEN() == 0) {}
    ~ReadOpen() {
        if (opened_) file_.CLOSE();
    }
    ReadOpen(const ReadOpen&) = delete;
    ReadOpen& operator=(const ReadOpen&) = delete;

private:
    rt::FileBase& file_;
    bool opened_;
};

}  // namespace

void POTest::SetUp() {
    InvoiceTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(vlmtest::createFiles({&POM, &POD, &POR, &PODS}));
}

void addOrder(uint32_t id, const char* taxRate, const char* taxAmount, const std::function<void()>& edit) {
    addRow(POM, [&] {
        POM.POID = id;
        POM.VendorID = 10;
        POM.PONumber = "PO" + std::to_string(id);
        POM.TaxRate = rt::Decimal::fromText(taxRate).toDouble();
        POM.TaxAmount = rt::Decimal::fromText(taxAmount);
        if (edit) edit();
    });
}

void addOrderLine(uint32_t order, uint32_t detail, const char* quantity, const char* price, uint8_t taxable,
                     const std::function<void()>& edit) {
    addRow(POD, [&] {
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

void setOrderLine(uint32_t detail, const std::function<void()>& edit) {
    ASSERT_EQ(POD.OPEN(), 0);
    POD.CLEAR();
    POD.DetailID = detail;
    ASSERT_EQ(POD.GET(POD.key("KEYDETAILID")), 0);
    edit();
    EXPECT_EQ(POD.PUT(), 0);
    POD.CLOSE();
}

void addOrderInvoice(uint32_t id, uint32_t order) {
    addRow(APIB, [&] {
        APIB.InvoiceID = id;
        APIB.VendorID = 10;
        APIB.POID = order;
        APIB.Type = "T";
    });
}

void addReconciliation(uint32_t invoice, uint32_t detail, const char* quantity, const char* tax, const char* type) {
    addRow(POR, [&] {
        POR.DetailID = detail;
        POR.InvoiceID = invoice;
        POR.Type = type;
        POR.QtyInvoiced = rt::Decimal::fromText(quantity);
        POR.TaxAmount = rt::Decimal::fromText(tax);
    });
}

PODETAILRecord orderLine(uint32_t detail) {
    ReadOpen open(POD);
    POD.DetailID = detail;
    EXPECT_EQ(POD.GET(POD.key("KEYDETAILID")), 0) << "line " << detail;
    return POD;
}

std::vector<APDETBRecord> invoiceLines(uint32_t invoice) {
    std::vector<APDETBRecord> rows;
    ReadOpen open(APDB);
    vlmap::ReadInvoiceRows(APDB, invoice, [&] {
        rows.push_back(APDB);
        return true;
    });
    return rows;
}

std::vector<PORECRecord> reconciliations(uint32_t invoice) {
    std::vector<PORECRecord> rows;
    ReadOpen open(POR);
    POR.CLEAR();
    POR.InvoiceID = invoice;
    vlmap::ReadRowsWhile(POR, POR.key("KEYINVOICEID"), [&] { return POR.InvoiceID == invoice; }, [&] {
        rows.push_back(POR);
        return true;
    });
    return rows;
}

}  // namespace invoicetest
