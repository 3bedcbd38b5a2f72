// Saving an invoice entered against a purchase order: its lines and
// reconciliation rows written from what it bills, serial numbers one per
// line, stock units, ids given out again.

#include "vlmap/invoices/po_save.h"

#include <string>
#include <vector>

#include "po_fixture.h"
#include "runtime/decimal.h"
#include "suite/data/inventory_files.h"

namespace {

using namespace invoicetest;
using rt::Decimal;

// Saves an invoice billed against order 7 and checks the rows written. A test adds order lines,
// puts what is billed into their working fields with bill, and calls SaveReconciledInvoice, which
// takes the invoice from the APIB record. The save turns each billed line into one or more invoice
// lines and one reconciliation row, then clears the working fields. A test that saves again must
// therefore fill APIB and bill its lines once more.
Decimal D(const char* text) { return Decimal::fromText(text); }

class POSave : public invoicetest::POTest {
protected:
    void SetUp() override {
        POTest::SetUp();
        addOrder(7, "0", "0");
        addOrderInvoice(1, 7);
        invoice();
    }
    // Sets up the record in memory that the save reads. The description serves as the last
    // fallback for lines that have none of their own.
    static void invoice() {
        APIB.CLEAR();
        APIB.InvoiceID = 1;
        APIB.POID = 7;
        APIB.Description = "Invoice text";
    }
    // Line `detail` billed for `quantity` at `preTax` with `tax`.
    static void bill(uint32_t detail, const char* quantity, const char* preTax, const char* tax = "0") {
        ASSERT_EQ(POD.OPEN(), 0);
        POD.DetailID = detail;
        ASSERT_EQ(POD.GET(POD.key("KEYDETAILID")), 0);
        POD.QtyThisInvoice = D(quantity);
        // The price is 1.5 whatever is billed. The unit costs checked below follow from the
        // pre-tax amount and the quantity instead.
        POD.PriceThisInvoice = 1.5;
        POD.PreTaxThisInvoice = D(preTax);
        POD.TaxThisInvoice = D(tax);
        POD.TotalThisInvoice = D(preTax) + D(tax);
        POD.LocationID = "MAIN";
        ASSERT_EQ(POD.PUT(), 0);
        POD.CLOSE();
    }
    static void serialisedItem(const char* item) {
        add(INM, [&] {
            INM.ItemID = item;
            INM.Description = "Pump";
            INM.StockUnit = "EA";
            INM.Serialized = 1;
        });
    }
    // One row for each serial number received on a line. An id of 0 means the number is not
    // registered yet; the save then creates its INS row.
    static void received(uint32_t detail, const char* serial, uint32_t serialID) {
        add(PODS, [&] {
            PODS.DetailID = detail;
            PODS.SerialNo = serial;
            PODS.SerialID = serialID;
        });
    }
    static std::vector<uint32_t> ids(const std::vector<APDETBRecord>& lines) {
        std::vector<uint32_t> out;
        for (const APDETBRecord& l : lines) out.push_back(l.DetailID);
        return out;
    }
};

// Three units become three lines of quantity 1. 100.00 / 3 gives 33.33 twice, and the last line
// takes the rest, 33.34; the tax of 1.00 splits likewise into 0.33, 0.33 and 0.34.
TEST_F(POSave, ASerialisedItemGivesOneLinePerUnitWithItsSerialNumber) {
    serialisedItem("PUMP");
    add(INS, [] {
        INS.SerialID = 40;
        INS.SerialNo = "OLD";
    });
    addOrderLine(7, 1, "3", "33.3333", 1, [] {
        POD.DetailType = "Inventory";
        POD.ItemID = "PUMP";
        POD.UnitName = "EA";
        POD.Description = "";
    });
    received(1, "S1", 0);
    received(1, "S2", 40);  // registered already: its number is brought up to date
    received(1, "S3", 0);
    bill(1, "3", "100.00", "1.00");
    vlmap::SaveReconciledInvoice();

    const std::vector<APDETBRecord> lines = invoiceLines(1);
    ASSERT_EQ(lines.size(), 3u);
    const struct {
        const char *amount, *tax, *display;
    } expected[] = {{"33.33", "0.33", "PUMP  SN: S1"}, {"33.33", "0.33", "PUMP  SN: S2"}, {"33.34", "0.34", "PUMP  SN: S3"}};
    ASSERT_EQ(INS.OPEN(), 0);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(i);
        const APDETBRecord& l = lines[i];
        EXPECT_EQ(l.Amount.value(), D(expected[i].amount));
        EXPECT_EQ(l.TaxAmount.value(), D(expected[i].tax));
        EXPECT_EQ(l.TotalAmount.value(), D(expected[i].amount) + D(expected[i].tax));
        EXPECT_EQ(l.Quantity.value(), D("1"));
        EXPECT_EQ(l.AccountDisplay.str(), expected[i].display);
        EXPECT_EQ(l.Description.str(), "Pump") << "the item's description when the line has none";
        EXPECT_EQ(l.LocationID.str(), "MAIN");
        // Follows the id saved on the line to its INS row, which shows that new numbers were
        // registered and that row 40 was renamed from OLD to S2.
        INS.SerialID = l.SerialID;
        ASSERT_EQ(INS.GET(INS.key("KEYSERIALID")), 0);
        EXPECT_EQ(INS.SerialNo.str(), "S" + std::to_string(i + 1));
    }
    INS.CLOSE();
    EXPECT_EQ(lines[1].SerialID, 40u);
    const std::vector<PORECRecord> rows = reconciliations(1);
    // The split concerns the invoice lines; the order line still gets a single reconciliation row
    // for all 3.
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].QtyInvoiced.value(), D("3"));
    EXPECT_EQ(rows[0].PreTaxAmount.value(), D("100.00"));
    EXPECT_EQ(rows[0].TaxAmount.value(), D("1.00"));
    EXPECT_EQ(rows[0].Type.str(), "I");
    EXPECT_EQ(rows[0].LocationID.str(), "MAIN");
    const PODETAILRecord after = orderLine(1);
    EXPECT_TRUE(after.QtyThisInvoice.value().isZero());
    EXPECT_TRUE(after.TotalThisInvoice.value().isZero());
    EXPECT_EQ(after.PriceThisInvoice, 0);
    // Saving clears the location along with the amounts, since it has been copied to the invoice
    // line and the reconciliation row.
    EXPECT_EQ(after.LocationID.str(), "");
}

// With a factor of 12, one dozen at 120.00 becomes 12 units of 10.00, each on a line of its own
// because the item is serialised. No serial numbers were received, and the lines are written all
// the same.
TEST_F(POSave, AnItemBoughtByTheDozenIsWrittenInStockUnits) {
    serialisedItem("PUMP");
    add(INC, [] {
        INC.ItemID = "PUMP";
        INC.Unit = "DOZ";
        INC.Factor = 12;
    });
    addOrderLine(7, 1, "1", "120", 0, [] {
        POD.DetailType = "Inventory";
        POD.ItemID = "PUMP";
        POD.UnitName = "DOZ";
    });
    bill(1, "1", "120.00");
    vlmap::SaveReconciledInvoice();
    const std::vector<APDETBRecord> lines = invoiceLines(1);
    ASSERT_EQ(lines.size(), 12u);
    for (const APDETBRecord& l : lines) {
        EXPECT_EQ(l.UnitName.str(), "EA");
        EXPECT_EQ(l.Quantity.value(), D("1"));
        EXPECT_EQ(l.Amount.value(), D("10.00"));
        EXPECT_EQ(l.UnitCost.value(), D("10"));
    }
    // The reconciliation row counts in stock units too: 12 and not the 1 that was ordered.
    EXPECT_EQ(reconciliations(1).at(0).QtyInvoiced.value(), D("12"));
}

TEST_F(POSave, QuantitiesKeepFourPlacesAndDescriptionsFallBack) {
    add(INM, [] {
        INM.ItemID = "BOLT";
        INM.Description = "Hex bolt";
    });
    struct Case {
        const char* description;
        const char* item;
        const char* expected;
    };
    // The description is looked for in the order line, then the item, then the invoice.
    const Case cases[] = {{"Own text", "BOLT", "Own text"}, {"", "BOLT", "Hex bolt"}, {"", "", "Invoice text"}};
    uint32_t detail = 0;
    for (const Case& c : cases)
        addOrderLine(7, ++detail, "10", "4", 0, [&] {
            POD.Description = c.description;
            POD.ItemID = c.item;
            POD.DetailType = "Job";
            POD.JobID = "12000";
            POD.CostCode = "0100M";
        });
    for (uint32_t d = 1; d <= detail; ++d) bill(d, "2.5005", "10.00");
    vlmap::SaveReconciledInvoice();
    const std::vector<APDETBRecord> lines = invoiceLines(1);
    ASSERT_EQ(lines.size(), 3u);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(lines[i].Quantity.value(), D("2.5005"));
        // 10.00 / 2.5005, which never comes out even.
        EXPECT_EQ(lines[i].UnitCost.value(), D("3.999200159968006"));  // fifteen places
        EXPECT_EQ(lines[i].Description.str(), cases[i].expected);
        EXPECT_EQ(lines[i].AccountDisplay.str(), "Job: 12000 0100M");
    }
    for (const PORECRecord& row : reconciliations(1)) EXPECT_EQ(row.QtyInvoiced.value(), D("2.5005"));
}

// Saves three times. Ids are given out in the order the lines are written and are not tied to an
// order line.
TEST_F(POSave, ResavingGivesTheIdsOutAgainAndDeletesTheSurplus) {
    addOrderLine(7, 1, "5", "10", 0);
    addOrderLine(7, 2, "5", "10", 0, [] {
        POD.DetailType = "Equipment";
        POD.EquipmentID = "EX1";
        POD.CostCategory = "FUEL";
    });
    addOrderLine(7, 3, "5", "10", 0, [] { POD.TaxThisInvoice = D("4.00"); });  // a tax without a billing
    bill(1, "1", "10.00");
    bill(2, "2", "20.00");
    vlmap::SaveReconciledInvoice();
    const std::vector<uint32_t> first = ids(invoiceLines(1));
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(invoiceLines(1)[0].AccountDisplay.str(), "Account: 5000");
    EXPECT_EQ(invoiceLines(1)[1].AccountDisplay.str(), "Equipment: EX1 FUEL");
    EXPECT_EQ(reconciliations(1).size(), 2u) << "no row for the line that bills nothing";
    EXPECT_TRUE(orderLine(3).TaxThisInvoice.value().isZero());

    invoice();
    // Billed again although nothing changed, because the save before had emptied the line's
    // working fields.
    bill(1, "1", "10.00");
    bill(2, "3", "30.00");
    vlmap::SaveReconciledInvoice();
    EXPECT_EQ(ids(invoiceLines(1)), first);
    EXPECT_EQ(invoiceLines(1)[1].Amount.value(), D("30.00"));
    EXPECT_EQ(reconciliations(1).size(), 2u);

    invoice();
    bill(2, "1", "10.00");
    vlmap::SaveReconciledInvoice();
    EXPECT_EQ(ids(invoiceLines(1)), std::vector<uint32_t>{first[0]});
    EXPECT_EQ(invoiceLines(1)[0].AccountDisplay.str(), "Equipment: EX1 FUEL");
    ASSERT_EQ(reconciliations(1).size(), 1u);
    EXPECT_EQ(reconciliations(1)[0].DetailID, 2u);
}

}  // namespace
