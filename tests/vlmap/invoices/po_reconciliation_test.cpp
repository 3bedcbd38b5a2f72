// Choosing a purchase order for an invoice, taking it in, undoing its
// reconciliation, billing it in full, what is left to bill on its lines and
// the stand-in of the line form.

#include "vlmap/invoices/po_reconciliation.h"

#include <string>
#include <vector>

#include "classlib/requests.h"
#include "po_fixture.h"
#include "runtime/decimal.h"
#include "suite/data/gl_files.h"
#include "suite/data/globals.h"
#include "suite/data/globals_queues.h"
#include "suite/data/payment_files.h"
#include "suite/data/inventory_files.h"
#include "suite/data/system_files.h"
#include "suite/misc/posting.h"
#include "support/books_audit.h"
#include "support/company_folder.h"
#include "vlmap/batches/services.h"
#include "vlmap/invoices/invoice_values.h"
#include "vlmap/invoices/po_quantities.h"

namespace {

using namespace invoicetest;
using rt::Decimal;

// Calls the purchase order functions directly, with no form open, and checks the files and records
// they leave. The shared records are both input and output: APIB is the invoice being entered and
// POM the order at hand, so a test fills them before the call and reads the invoice amounts from
// APIB afterwards. What a line bills is kept in the working fields of its own row, read back with
// orderLine. The later tests cover the sharing out of an order's tax, where rounding and other
// invoices matter.
Decimal D(const char* text) { return Decimal::fromText(text); }

// Fills the APIB record in memory and writes no row. CLEAR comes first so that no amount of an
// earlier case or helper is carried into the next call.
void invoiceOn(uint32_t invoice, uint32_t order) {
    APIB.CLEAR();
    APIB.InvoiceID = invoice;
    APIB.POID = order;
    APIB.PurchaseOrderID = "PO" + std::to_string(order);
}

// Acceptance depends on the order's status and on whether another invoice carries it. Button 1 is
// No and 2 is Yes. An order carried by invoice 1 itself raises no question, since that is the
// invoice being entered.
TEST_F(POTest, FullyReconciledOrCarriedByAnotherInvoice) {
    struct Case {
        const char* name;
        uint8_t status;
        uint32_t carriedBy;  // another batch invoice carrying the order; 0 none
        int answer;          // to the question; 0 none asked
        bool accepted;
    };
    const Case cases[] = {
        {"open", 0, 0, 0, true},
        {"fully reconciled", 2, 0, 0, false},
        {"carried, No", 0, 5, 1, false},
        {"carried, Yes", 0, 5, 2, true},
        {"carried by this invoice", 0, 1, 0, true},
        {"partly reconciled", 1, 0, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        addOrder(7, "0", "0", [&] { POM.ReconcileStatus = c.status; });
        if (c.carriedBy) addOrderInvoice(c.carriedBy, 7);
        if (c.status == 2)
            user.answer(1, "This purchase order has already been fully reconciled.|Please select another purchase order.");
        // The answer must be waiting before the call, because the question comes up inside it.
        if (c.answer) user.answer(c.answer, "Reconcile Purchase Order?");
        invoiceOn(1, 7);
        EXPECT_EQ(vlmap::AcceptPurchaseOrder(7), c.accepted);
        // A refusal also takes the order out of the invoice: both the id and the number are
        // emptied.
        EXPECT_EQ(APIB.POID, c.accepted ? 7u : 0u);
        EXPECT_EQ(APIB.PurchaseOrderID.str(), c.accepted ? "PO7" : "");
        // Fails when an expected question was never asked, which the returned value alone would
        // not show.
        EXPECT_TRUE(user.finished()) << user.pendingSteps();
        ASSERT_EQ(POM.OPEN(), 0);
        // Each case adds order 7 afresh, so the rows of the last one must be gone; the same holds
        // for the invoices below.
        POM.EMPTY();
        POM.CLOSE();
        ASSERT_EQ(APIB.OPEN(), 0);
        APIB.EMPTY();
        APIB.CLOSE();
    }
}

// Taking an order copies its vendor, job and terms into the invoice and returns whether marking as
// fully received may be offered.
TEST_F(POTest, TakingAnOrderResetsPricesAndOffersMarkAsFullyReceivedOnlyWithoutStock) {
    add(INM, [] {
        INM.ItemID = "SER";
        INM.Serialized = 1;
    });
    add(INM, [] { INM.ItemID = "PLAIN"; });
    struct Case {
        const char* name;
        const char* type;
        const char* item;
        bool offered;
    };
    // A line counts as stock through its type or through a serialised item, whatever the type. An
    // item that is not serialised, or is missing from the inventory, does not stand in the way.
    const Case cases[] = {
        {"job and account lines", "Job", "", true},
        {"an inventory line", "Inventory", "", false},
        {"a serialised item", "G/L Account", "SER", false},
        {"an item not serialised", "G/L Account", "PLAIN", true},
        {"an item not in the inventory", "G/L Account", "GONE", true},
    };
    uint32_t order = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case has its own order, with detail ids derived from it, such as 30 and 31 for
        // order 3, so the cases need no clearing up.
        ++order;
        addOrder(order, "0", "0", [&] {
            POM.VendorID = 44;
            POM.DefaultJob = "12000";
            POM.Terms = "2% 10 Net 30 days from";
        });
        // A price of 3 stands in the working field beforehand; taking the order must set it back
        // to the line's 12.5.
        addOrderLine(order, order * 10, "1", "12.5", 0, [] { POD.PriceThisInvoice = 3; });
        addOrderLine(order, order * 10 + 1, "1", "7.25", 0, [&] {
            POD.DetailType = c.type;
            POD.ItemID = c.item;
        });
        EXPECT_EQ(vlmap::OrderHasStockLines(order), !c.offered);
        ASSERT_EQ(POM.OPEN(), 0);
        POM.POID = order;
        // TakePurchaseOrder has no argument and works on the order in POM, so the row is loaded
        // first. The record keeps its contents after CLOSE.
        ASSERT_EQ(POM.GET(POM.key("KEYPOID")), 0);
        POM.CLOSE();
        // Order 0, so the POID checked below can only have come from the call.
        invoiceOn(1, 0);
        EXPECT_EQ(vlmap::TakePurchaseOrder(), c.offered);
        EXPECT_EQ(orderLine(order * 10).PriceThisInvoice, 12.5);
        EXPECT_EQ(orderLine(order * 10 + 1).PriceThisInvoice, 7.25);
        EXPECT_EQ(APIB.VendorID, 44u);
        EXPECT_EQ(APIB.JobID.str(), "12000");
        EXPECT_EQ(APIB.POID, order);
        // The invoice's field holds 15 characters, so longer terms are cut off.
        EXPECT_EQ(APIB.Terms.str(), "2% 10 Net 30 da");
    }
}

TEST_F(POTest, UndoingAReconciliationClearsThisInvoicesLinesAndRows) {
    addOrder(7, "10", "0");
    addOrderLine(7, 1, "5", "10", 1, [] {
        POD.QtyThisInvoice = 2;
        POD.PriceThisInvoice = 10;
        POD.PreTaxThisInvoice = D("20.00");
        POD.TaxThisInvoice = D("2.00");
        POD.TotalThisInvoice = D("22.00");
        POD.LocationID = "MAIN";
    });
    addOrderLine(7, 2, "5", "10", 0);
    addReconciliation(1, 1, "2", "2.00");
    addReconciliation(2, 1, "1", "1.00");  // another invoice's
    invoiceOn(1, 7);
    APIB.ApprovedAmount = D("22.00");
    APIB.Tax = D("2.00");
    APIB.NotApproved = D("1.00");
    APIB.VATaxAmount = D("1.10");
    APIB.PSTAmount = D("1.60");
    // Passed by reference and zeroed along with the record's amounts: 22.00 approved and 1.00 not
    // approved.
    rt::Dec<15, 2> total = D("23.00");
    vlmap::ZapReconciliation(7, total);
    const PODETAILRecord l = orderLine(1);
    EXPECT_TRUE(l.QtyThisInvoice.value().isZero());
    EXPECT_EQ(l.PriceThisInvoice, 0);
    EXPECT_TRUE(l.PreTaxThisInvoice.value().isZero());
    EXPECT_TRUE(l.TaxThisInvoice.value().isZero());
    EXPECT_TRUE(l.TotalThisInvoice.value().isZero());
    EXPECT_EQ(l.LocationID.str(), "MAIN") << "location, area and serial stay";
    EXPECT_TRUE(reconciliations(1).empty());
    EXPECT_EQ(reconciliations(2).size(), 1u);
    for (const Decimal& amount : {APIB.ApprovedAmount.value(), APIB.Tax.value(), APIB.NotApproved.value(),
                                  APIB.VATaxAmount.value(), APIB.PSTAmount.value(), total.value()})
        EXPECT_TRUE(amount.isZero());
}

// Not received is ordered less invoiced, less what invoices still in a batch bill: 10.5 - 2.25 -
// 1.5 - 2 = 4.75. Leaving out invoice 1 gives its 1.5 back, hence 6.25.
TEST_F(POTest, NotReceivedLeavesOutWhatInvoicesInABatchBill) {
    addOrder(7, "0", "0");
    addOrderLine(7, 1, "10.5", "1", 0, [] { POD.QtyInvoiced = D("2.25"); });
    addOrderInvoice(1, 7);
    addOrderInvoice(2, 7);
    addReconciliation(1, 1, "1.5", "0");
    addReconciliation(2, 1, "2", "0");
    addReconciliation(3, 1, "4", "0");  // invoice 3 is posted: its quantity is in QtyInvoiced
    addOrderLine(8, 2, "10", "1", 0);  // another order's line between this order's, billed by the same invoice
    addReconciliation(1, 2, "5", "0");
    addOrderLine(7, 3, "8", "1", 0);
    addReconciliation(2, 3, "0.0001", "0");
    const PODETAILRecord l = orderLine(1), other = orderLine(2), third = orderLine(3);
    // All three files must be open before POQuantities is built, as it reads the rows through
    // them.
    ASSERT_EQ(POD.OPEN(), 0);
    ASSERT_EQ(POR.OPEN(), 0);
    ASSERT_EQ(APIB1.OPEN(), 0);
    const vlmap::POQuantities quantities(7);
    EXPECT_EQ(quantities.NotReceived(l), D("4.75"));
    EXPECT_EQ(vlmap::POQuantities(7, 1).NotReceived(l), D("6.25"));
    EXPECT_EQ(quantities.NotReceived(third), D("7.9999"));
    EXPECT_EQ(quantities.NotReceived(other), D("10")) << "another order's line is not read";
    POD.CLOSE();
    POR.CLOSE();
    APIB1.CLOSE();
}

// The quantities the store adds up per line equal the line's rows taken one
// by one, each counted when its invoice is still in a batch: lines without
// rows, invoices posted or deleted, in other batches or voided in theirs,
// rows of another order's line, an invoice with two rows on one line, and
// each invoice left out in turn.
TEST_F(POTest, NotReceivedEqualsTheRowsTakenOneByOne) {
    addOrder(7, "0", "0");
    addOrder(8, "0", "0");
    for (uint32_t line = 1; line <= 5; ++line)
        addOrderLine(7, line, "20", "1", 0, [&] { POD.QtyInvoiced = Decimal(int(line)); });
    addOrderLine(8, 6, "20", "1", 0);
    for (uint32_t invoice : {1u, 2u, 4u}) addOrderInvoice(invoice, 7);
    ASSERT_EQ(APIB.OPEN(), 0);
    // Moves invoices 2 and 4 out of the first batch. Their quantities must still count, because
    // what matters is that a batch row exists, not which batch it is in.
    for (uint32_t invoice : {2u, 4u}) {
        APIB.CLEAR();
        APIB.InvoiceID = invoice;
        ASSERT_EQ(APIB.GET(APIB.key("KEYINVOICEID")), 0);
        APIB.BatchNo = "B" + std::to_string(invoice);  // another batch
        if (invoice == 4) APIB.Type = "V";           // voided in its batch
        ASSERT_EQ(APIB.PUT(), 0);
    }
    APIB.CLOSE();
    struct Row {
        uint32_t invoice, line;
        const char* quantity;
    };
    // Invoice 3 posted, 5 deleted from its batch: neither has a batch row.
    const Row rows[] = {{1, 1, "1.5"}, {2, 1, "2"},      {3, 1, "4"},      {5, 1, "0.75"}, {2, 3, "0.0001"},
                        {4, 3, "3"},   {1, 4, "1"},      {1, 4, "1.25"},   {5, 5, "6"},    {1, 6, "5"},
                        {4, 4, "-0.5"}};
    for (const Row& r : rows) addReconciliation(r.invoice, r.line, r.quantity, "0", r.invoice == 3 ? "P" : "I");
    ASSERT_EQ(POD.OPEN(), 0);
    ASSERT_EQ(POR.OPEN(), 0);
    ASSERT_EQ(APIB1.OPEN(), 0);
    // The reference the store is held against: it starts from ordered less invoiced, then walks
    // the line's rows in key order and subtracts each whose invoice is not the excepted one and is
    // still found in a batch.
    auto oneByOne = [](const PODETAILRecord& line, uint32_t except) {
        Decimal left = line.QtyOrdered.value() - line.QtyInvoiced.value();
        POR.CLEAR();
        POR.DetailID = line.DetailID;
        vlmap::ReadRowsWhile(POR, POR.key("KEYDETAILID"), [&] { return POR.DetailID == line.DetailID; }, [&] {
            APIB1.CLEAR();
            APIB1.InvoiceID = POR.InvoiceID;
            // Invoices 3 and 5 have no batch row, so GET fails for them and their quantities stay
            // out.
            if (POR.InvoiceID != except && APIB1.GET(APIB1.key("KEYINVOICEID")) == 0) left -= POR.QtyInvoiced;
            return true;
        });
        return left;
    };
    // 0 leaves no invoice out and 99 does not exist, so both must give the full count. 3 and 5
    // have rows on the lines but none in a batch, so excepting them changes nothing either.
    for (uint32_t except : {0u, 1u, 2u, 3u, 4u, 5u, 99u}) {
        SCOPED_TRACE("except invoice " + std::to_string(except));
        const vlmap::POQuantities quantities(7, except);
        for (uint32_t detail = 1; detail <= 5; ++detail) {
            const PODETAILRecord line = orderLine(detail);
            EXPECT_EQ(quantities.NotReceived(line), oneByOne(line, except)) << "line " << detail;
        }
        EXPECT_EQ(quantities.NotReceived(orderLine(6)), D("20")) << "another order's line is not read";
    }
    // 20 - 1 invoiced - 1.5 - 2 = 15.5; the 4 and the 0.75 of invoices 3 and 5 are not subtracted.
    EXPECT_EQ(vlmap::POQuantities(7).NotReceived(orderLine(1)), D("15.5")) << "invoices 1 and 2 count";
    // 20 - 4 - 1 - 1.25 + 0.5 = 14.25; the negative quantity of the voided invoice gives some
    // back.
    EXPECT_EQ(vlmap::POQuantities(7).NotReceived(orderLine(4)), D("14.25")) << "both rows of invoice 1 and the void";
    POD.CLOSE();
    POR.CLOSE();
    APIB1.CLOSE();
}

TEST_F(POTest, TheLastTaxableLineReconciledTakesTheRestOfTheTax) {
    addOrder(7, "10", "9.00");
    struct Case {
        const char* name;
        const char *tax2, *tax3;  // what the other taxable lines hold
        const char* remaining;
    };
    const Case cases[] = {
        {"others hold theirs", "3.00", "2.50", "3.50"},
        {"one holds none yet", "3.00", "0", "0"},
    };
    addOrderLine(7, 1, "1", "1", 1);
    addOrderLine(7, 2, "1", "1", 1);
    addOrderLine(7, 3, "1", "1", 1);
    addOrderLine(7, 4, "1", "1", 0, [] { POD.TaxThisInvoice = D("5.00"); });  // not taxable: not counted
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(POD.OPEN(), 0);
        for (auto [detail, tax] : {std::pair{2u, c.tax2}, std::pair{3u, c.tax3}}) {
            POD.DetailID = detail;
            ASSERT_EQ(POD.GET(POD.key("KEYDETAILID")), 0);
            POD.TaxThisInvoice = D(tax);
            ASSERT_EQ(POD.PUT(), 0);
        }
        POD.CLOSE();
        ASSERT_EQ(POM.OPEN(), 0);
        // Only the line is passed, so the order and its tax have to be in POM.
        POM.POID = 7;
        ASSERT_EQ(POM.GET(POM.key("KEYPOID")), 0);
        POM.CLOSE();
        const PODETAILRecord l = orderLine(1);
        ASSERT_EQ(POD.OPEN(), 0);
        EXPECT_EQ(vlmap::RemainingTaxForLine(l), D(c.remaining));
        POD.CLOSE();
    }
}

// Bills everything still open on order 7 for invoice 1 through Mark100Percent, then compares what
// each line was given.
class MarkFullyReceived : public POTest {
protected:
    void SetUp() override {
        POTest::SetUp();
        setCompany([] {});
    }
    // Leaves POM holding order 7 and APIB holding invoice 1, which Mark100Percent works on. The
    // lines are added by the test afterwards.
    void order(const char* rate, const char* tax) {
        addOrder(7, rate, tax);
        ASSERT_EQ(POM.OPEN(), 0);
        POM.POID = 7;
        ASSERT_EQ(POM.GET(POM.key("KEYPOID")), 0);
        POM.CLOSE();
        addOrderInvoice(1, 7);
        // Comes last, so that APIB starts with empty amounts and nothing but the invoice and its
        // order.
        invoiceOn(1, 7);
    }
    // The pre-tax amount and the tax of each line, in the order asked for, read from the file and
    // not from the record in memory.
    std::vector<std::pair<Decimal, Decimal>> billed(std::initializer_list<uint32_t> details) {
        std::vector<std::pair<Decimal, Decimal>> out;
        for (uint32_t d : details) {
            const PODETAILRecord l = orderLine(d);
            out.push_back({l.PreTaxThisInvoice, l.TaxThisInvoice});
        }
        return out;
    }
};

TEST_F(MarkFullyReceived, RoundingLeftoverGoesToTheFirstTaxableLine) {
    order("10", "6.67");
    addOrderLine(7, 1, "1", "33.33", 1);
    addOrderLine(7, 2, "1", "33.33", 1);
    vlmap::Mark100Percent(true);
    EXPECT_EQ(billed({1, 2}), (std::vector<std::pair<Decimal, Decimal>>{{D("33.33"), D("3.34")},
                                                                        {D("33.33"), D("3.33")}}));
    EXPECT_EQ(orderLine(1).QtyThisInvoice.value(), D("1"));
    EXPECT_EQ(orderLine(1).TotalThisInvoice.value(), D("36.67"));
    EXPECT_EQ(APIB.PreTaxAmount.value(), D("66.66"));
    EXPECT_EQ(APIB.Tax.value(), D("6.67"));
    EXPECT_EQ(APIB.ApprovedAmount.value(), D("73.33"));
    // Nothing is left to hand out once the leftover has found its line.
    EXPECT_TRUE(vlmap::RemainingPOTax.value().isZero());
}

TEST_F(MarkFullyReceived, OtherInvoicesQuantitiesAndTaxAreLeftOut) {
    order("10", "10.00");
    // A line not taxable comes first: the leftover goes to the first taxable line this invoice bills.
    addOrderLine(7, 1, "3", "5", 0);
    addOrderLine(7, 2, "4", "10", 1, [] { POD.QtyInvoiced = 4; });  // all invoiced: not billed again
    addOrderLine(7, 3, "10", "10", 1);
    addOrderInvoice(2, 7);
    addReconciliation(2, 3, "4", "2.00");  // in a batch: 4 of line 3 and 2.00 of the tax
    addReconciliation(9, 2, "4", "1.00", "P");  // posted: its tax counts too
    addReconciliation(1, 3, "9", "9.00");  // this invoice's own earlier save: not left out
    // Puts invoice 1 back into APIB, because that is how Mark100Percent knows whose rows are its
    // own.
    invoiceOn(1, 7);
    vlmap::Mark100Percent(true);
    EXPECT_EQ(orderLine(3).QtyThisInvoice.value(), D("6"));
    // 7.00 of tax left: 6.00 at the rate, then the 1.00 rest.
    EXPECT_EQ(billed({1, 2, 3}), (std::vector<std::pair<Decimal, Decimal>>{{D("15.00"), D("0")},
                                                                           {D("0"), D("0")},
                                                                           {D("60.00"), D("7.00")}}));
    EXPECT_EQ(APIB.PreTaxAmount.value(), D("75.00"));
    EXPECT_EQ(APIB.Tax.value(), D("7.00"));
    EXPECT_EQ(APIB.ApprovedAmount.value(), D("82.00"));
}

// The order's tax of 10.00 over two lines of 50.00: invoice 2 billed line 1
// with 5.00 of it and was posted for real. Marked fully received, this
// invoice bills line 2 with the 5.00 left, not the whole tax again.
TEST_F(MarkFullyReceived, TaxBilledByAPostedInvoiceIsNotBilledAgain) {
    order("10", "10.00");
    addOrderLine(7, 1, "1", "50", 1);
    addOrderLine(7, 2, "1", "50", 1);
    // Posting for real writes to ledger and payables files that the other tests do without.
    ASSERT_NO_FATAL_FAILURE(vlmtest::createFiles({&GLT, &GLBAL, &GLF, &API, &APD, &APIP, &APDP, &APIPB, &APDPB}));
    for (const char* account : {"2000", "5000", "9999"}) add(GLM, [&] { GLM.Account = account; });
    setCompany([] {
        SYS.MissingAccount = "9999";
        SYS.APAccount = "2000";
    });
    openMarch();
    // Invoice 2 is built whole, with a line that adds up to it, 50.00 + 5.00 = 55.00, since it
    // goes through the actual posting.
    add(APIB, [] {
        APIB.InvoiceID = 2;
        APIB.BatchNo = "1";
        APIB.VendorID = 10;
        APIB.Type = "T";
        APIB.InvoiceNo = "PO-BILL-1";
        APIB.InvoiceDate = rt::DATE(3, 10, 2026);
        APIB.POID = 7;
        APIB.PreTaxAmount = D("50.00");
        APIB.Tax = D("5.00");
        APIB.ApprovedAmount = D("55.00");
    });
    add(APDB, [] {
        APDB.InvoiceID = 2;
        APDB.DetailType = "G/L Account";
        APDB.ControlAccount = "5000";
        APDB.Amount = D("50.00");
        APDB.TaxAmount = D("5.00");
        APDB.TotalAmount = D("55.00");
    });
    addReconciliation(2, 1, "1", "5.00");
    add(APB, [] { APB.BatchID = 1; });
    ASSERT_EQ(postBatch1(), suite::PostingDone);
    TAGQUE.free();
    // Posting turns the row to type P. The tax of such rows counts as billed although the invoice
    // has left its batch.
    ASSERT_EQ(reconciliations(2).at(0).Type, "P");

    invoiceOn(1, 7);
    vlmap::Mark100Percent(true);
    EXPECT_EQ(billed({1, 2}), (std::vector<std::pair<Decimal, Decimal>>{{D("0"), D("0")}, {D("50.00"), D("5.00")}}));
    EXPECT_EQ(APIB.Tax.value(), D("5.00"));
    // This invoice waits in the batch the posted one came from.
    ASSERT_EQ(APIB.OPEN(), 0);
    APIB.InvoiceID = 1;
    // Reads the row over the APIB record, so the tax figured by Mark100Percent has to be checked
    // before this.
    ASSERT_EQ(APIB.GET(APIB.key("KEYINVOICEID")), 0);
    APIB.BatchNo = "1";
    ASSERT_EQ(APIB.PUT(), 0);
    APIB.CLOSE();
    EXPECT_EQ(vlmtest::auditBooks((dir.path() / "company.db").string()), "");
}

// 10 % of 10.00 is 1.00 for each line, but the order has 1.50: the first takes its full share and
// the second the 0.50 left.
TEST_F(MarkFullyReceived, TheTaxRunsOutBeforeTheLastLine) {
    order("10", "1.50");
    addOrderLine(7, 1, "1", "10", 1);
    addOrderLine(7, 2, "1", "10", 1);
    vlmap::Mark100Percent(true);
    EXPECT_EQ(billed({1, 2}),
              (std::vector<std::pair<Decimal, Decimal>>{{D("10.00"), D("1.00")}, {D("10.00"), D("0.50")}}));
    EXPECT_EQ(APIB.Tax.value(), D("1.50"));
}

// 5 % of 2 x 50 is 5.00. The 3.00 already entered as PST stays and is added in: 100.00 + 5.00 +
// 3.00 = 108.00.
TEST_F(MarkFullyReceived, GSTIsFiguredOnThePreTaxAmount) {
    setCompany([] { SYS.VATaxPercent = 5; });
    order("0", "0");
    addOrderLine(7, 1, "2", "50", 0);
    APIB.VATaxPercent = 5;
    APIB.PSTAmount = D("3.00");
    vlmap::Mark100Percent(true);
    EXPECT_EQ(APIB.PreTaxAmount.value(), D("100.00"));
    EXPECT_EQ(APIB.VATaxAmount.value(), D("5.00"));
    EXPECT_EQ(APIB.ApprovedAmount.value(), D("108.00"));
}

// Passing false empties the lines and the invoice amounts. The order's tax of 5.00 must not be
// handed out to lines that bill nothing.
TEST_F(MarkFullyReceived, UncheckingClearsTheLinesAndSpreadsNoTax) {
    order("10", "5.00");
    addOrderLine(7, 1, "1", "10", 1, [] {
        POD.QtyThisInvoice = 1;
        POD.PreTaxThisInvoice = D("10.00");
        POD.TaxThisInvoice = D("1.00");
        POD.TotalThisInvoice = D("11.00");
    });
    vlmap::Mark100Percent(false);
    EXPECT_EQ(billed({1}), (std::vector<std::pair<Decimal, Decimal>>{{D("0"), D("0")}}));
    EXPECT_TRUE(orderLine(1).TotalThisInvoice.value().isZero());
    EXPECT_TRUE(APIB.Tax.value().isZero());
    EXPECT_TRUE(APIB.ApprovedAmount.value().isZero());
}

}  // namespace
