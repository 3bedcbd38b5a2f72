// The trade invoice form against a purchase order and its tax commands,
// through the scripted user.

#include <string>
#include <vector>

#include "classlib/requests.h"
#include "po_fixture.h"
#include "runtime/window/window.h"
#include "suite/data/call_log.h"
#include "suite/data/globals.h"
#include "suite/data/system_files.h"
#include "suite/data/vendor_files.h"
#include "suite/standin/registry.h"
#include "trade_form_fixture.h"
#include "vlmap/batches/services.h"
#include "vlmap/invoices/invoice_values.h"

namespace invoicetest {
namespace {

using rt::Decimal;

// Drives the trade invoice form with a scripted user. Each test seeds orders or vendor data,
// queues steps on user, and then run() plays them. The checks inside inspect run while the form is
// open, reading its controls, the shared APIB record and the order lines. Those after run() read
// the rows that were saved. One fixture bills purchase orders, the other enters lines by hand to
// try the tax field and button.
Decimal D(const char* text) { return Decimal::fromText(text); }

// Purchase order 7 of vendor 42: two taxable lines of 33.33 at 10 % with a
// tax of 6.67, and order 8, fully reconciled.
class POForm : public TradeForm {
protected:
    void SetUp() override {
        TradeForm::SetUp();
        // The tax agrees with the rate: 10 % of 66.66 is 6.666, rounded to 6.67. Taken line by
        // line it comes to 3.33 twice, one cent short, and several tests follow where that cent
        // goes.
        addOrder(7, "10", "6.67", [] { POM.VendorID = 42; });
        addOrderLine(7, 1, "1", "33.33", 1);
        addOrderLine(7, 2, "1", "33.33", 1);
        addOrder(8, "0", "0", [] {
            POM.VendorID = 43;
            POM.ReconcileStatus = 2;
        });
        vlmap::POReconcileMode = uint8_t(1);
    }
};

// Marking the order bills both lines whole: 33.33 + 33.33 + 6.67 = 73.33. The totals are checked
// on screen first and then in the saved invoice, its lines and its reconciliation rows.
TEST_F(POForm, AnInvoiceMarkedFullyReceivedIsSavedIntoLinesAndReconciliations) {
    user.window(kAddingInvoice)
        .type("?APIB:PurchaseOrderID:2", "PO7")
        .inspect([](rt::Window& w) {
            // The vendor was never typed; it comes from the order as soon as the number is
            // accepted.
            EXPECT_EQ(text(w, "?EnteredVendor"), "42");
            EXPECT_FALSE(w.control("?Mark100Percent").hidden);
        })
        .press("?Mark100Percent")
        .inspect([](rt::Window& w) {
            EXPECT_EQ(text(w, "?APIB:Tax"), "6.67");
            EXPECT_EQ(text(w, "?APIB:ApprovedAmount"), "73.33");
            EXPECT_EQ(text(w, "?InvoiceTotal"), "73.33");
        })
        .type("?APIB:InvoiceNo", "PO-INV")
        .press("?OK");
    run();
    // Stops here when the form did not end in a save, since the rows read below would not exist.
    ASSERT_EQ(GLOBALRESPONSE, cl::RequestCompleted);
    const std::vector<APINVBRecord> saved = invoices();
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0].POID, 7u);
    EXPECT_EQ(saved[0].VendorID, 42u);
    EXPECT_EQ(saved[0].Tax.value(), D("6.67"));
    EXPECT_EQ(saved[0].ApprovedAmount.value(), D("73.33"));
    const std::vector<APDETBRecord> lines = invoiceLines(saved[0].InvoiceID);
    ASSERT_EQ(lines.size(), 2u);
    // 10 % of 33.33 rounds to 3.33 on each line, 6.66 in all, so the cent left of 6.67 goes to the
    // first line.
    EXPECT_EQ(lines[0].TaxAmount.value(), D("3.34"));
    EXPECT_EQ(lines[1].TaxAmount.value(), D("3.33"));
    EXPECT_EQ(reconciliations(saved[0].InvoiceID).size(), 2u);
    EXPECT_TRUE(orderLine(1).QtyThisInvoice.value().isZero()) << "the working fields went into the rows";
}

// A number that matches no order leads to the lookup, whose prepared answer picks order 8, with
// reconcile status 2. The form must refuse it and leave both the number and the invoice record
// empty.
TEST_F(POForm, AnUnknownNumberOpensTheLookupAndAFullyReconciledOrderIsRefused) {
    suite::PreparedAnswers answers;
    // The lookup hands its choice back through the shared POM record, so setting POID there is all
    // the answer has to do.
    answers.choose("BROWSEPOMASTER", [] { POM.POID = 8; });
    suite::ThreadStandIn lookups(answers);
    user.window(kAddingInvoice)
        .type("?APIB:PurchaseOrderID:2", "NOPE")
        .answer(1, "PO Already Reconciled")
        .inspect([](rt::Window& w) {
            EXPECT_EQ(text(w, "?APIB:PurchaseOrderID:2"), "");
            EXPECT_EQ(APIB.POID, 0u);
            EXPECT_EQ(APIB.VendorID, 0u) << "nothing of the refused order was taken";
        })
        .press("?Cancel");
    run();
    // Proves the lookup was really opened. An answer still pending would mean the refusal came
    // about some other way.
    EXPECT_EQ(answers.pending(), 0u);
}

// The same switch is tried twice. Button 2 declines and must leave order 7 with its billed
// amounts; button 1 agrees, and order 7's line and the invoice totals must go back to zero before
// order 9 is taken.
TEST_F(POForm, SwitchingOrdersAsksOnceAndUndoesTheOrderHeld) {
    addOrder(9, "0", "0", [] { POM.VendorID = 43; });
    addOrderLine(9, 3, "2", "5", 0);
    user.window(kAddingInvoice)
        .type("?APIB:PurchaseOrderID:2", "PO7")
        .press("?Mark100Percent")
        .type("?APIB:PurchaseOrderID:2", "PO9")
        .answer(2, "Switch to Different Purchase Order?")
        .inspect([](rt::Window& w) {
            EXPECT_EQ(text(w, "?APIB:PurchaseOrderID:2"), "PO7");
            // Marking the order writes the tax to the line's row at once, before any save, which
            // is why declining can be checked in the file and why switching has something to undo.
            EXPECT_EQ(orderLine(1).TaxThisInvoice.value(), D("3.34")) << "No keeps the order";
        })
        .type("?APIB:PurchaseOrderID:2", "PO9")
        .answer(1, "Switch to Different Purchase Order?")
        .inspect([](rt::Window& w) {
            EXPECT_EQ(APIB.POID, 9u);
            EXPECT_EQ(text(w, "?EnteredVendor"), "43");
            EXPECT_FALSE(w.control("?Mark100Percent").checked);
            EXPECT_TRUE(orderLine(1).QtyThisInvoice.value().isZero());
            EXPECT_TRUE(orderLine(1).TaxThisInvoice.value().isZero());
            EXPECT_TRUE(APIB.Tax.value().isZero());
            EXPECT_TRUE(APIB.ApprovedAmount.value().isZero());
        })
        .press("?Cancel");
    run();
}

// The button numbers differ between the two questions: 1 agrees to the switch, while for the
// reconcile question 1 is No and 2 is Yes. Invoice 50 already carries order 9, which is what
// brings up the second question.
TEST_F(POForm, TheLookupAsksToSwitchAndAboutAnOrderAnotherInvoiceCarries) {
    addOrder(9, "0", "0", [] { POM.VendorID = 43; });
    addOrderLine(9, 3, "2", "5", 0);
    addOrderInvoice(50, 9);
    suite::PreparedAnswers answers;
    // One prepared answer for each press of the lookup button; the test presses it twice.
    answers.choose("BROWSEPOMASTER", [] { POM.POID = 9; }).choose("BROWSEPOMASTER", [] { POM.POID = 9; });
    suite::ThreadStandIn lookups(answers);
    user.window(kAddingInvoice)
        .type("?APIB:PurchaseOrderID:2", "PO7")
        .press("?Mark100Percent")
        .press("?POLookup")
        .answer(1, "Switch to Different PO?")
        .answer(1, "Reconcile Purchase Order?")  // No
        .inspect([](rt::Window& w) {
            EXPECT_EQ(text(w, "?APIB:PurchaseOrderID:2"), "");
            // Agreeing to switch and then refusing order 9 leaves the invoice with no order at
            // all, so the second lookup brings up the reconcile question alone.
            EXPECT_EQ(APIB.POID, 0u);
            EXPECT_EQ(orderLine(1).TaxThisInvoice.value(), D("3.34")) << "a refused order leaves the held one alone";
        })
        .press("?POLookup")
        .answer(2, "Reconcile Purchase Order?")  // Yes
        .inspect([](rt::Window& w) {
            EXPECT_EQ(text(w, "?APIB:PurchaseOrderID:2"), "PO9");
            EXPECT_EQ(APIB.VendorID, 43u);
        })
        .press("?Cancel");
    run();
    EXPECT_EQ(answers.pending(), 0u);
}

// Saves an invoice, opens it again for change and saves it untouched. The second save must neither
// add rows nor renumber the lines.
TEST_F(POForm, ResavingAReopenedInvoiceGivesItsLineIdsOutAgain) {
    user.window(kAddingInvoice)
        .type("?APIB:PurchaseOrderID:2", "PO7")
        .press("?Mark100Percent")
        .type("?APIB:InvoiceNo", "PO-INV")
        .press("?OK");
    run();
    ASSERT_EQ(invoices().size(), 1u);
    const uint32_t id = invoices()[0].InvoiceID;
    const std::vector<APDETBRecord> first = invoiceLines(id);
    ASSERT_EQ(first.size(), 2u);
    user.window(kChangingInvoice)
        .inspect([](rt::Window&) {
            // The first save had cleared the working fields, so a quantity of 1 can be there only
            // if opening the invoice put it back.
            EXPECT_EQ(orderLine(1).QtyThisInvoice.value(), D("1")) << "reloaded from the reconciliation";
        })
        .press("?OK");
    run(cl::ChangeRecord, id);
    const std::vector<APDETBRecord> again = invoiceLines(id);
    ASSERT_EQ(again.size(), 2u);
    EXPECT_EQ(again[0].DetailID, first[0].DetailID);
    EXPECT_EQ(again[1].DetailID, first[1].DetailID);
    EXPECT_EQ(again[0].TaxAmount.value(), D("3.34"));
    // Two rows and not four: the second save replaces the reconciliation of the first.
    EXPECT_EQ(reconciliations(id).size(), 2u);
}

TEST_F(POForm, ReconcilingALineHandsOverTheTaxLeftOrRefusesALineBilledInFull) {
    addOrderLine(7, 3, "4", "10", 0, [] { POD.QtyInvoiced = 4; });  // billed in full by a posted invoice
    for (uint32_t detail : {1u, 2u}) setOrderLine(detail, [] { POD.PriceThisInvoice = 33.33; });
    user.window(kAddingInvoice)
        .type("?APIB:PurchaseOrderID:2", "PO7")
        .choose("?POList", 3)
        .press("?ChangePO")
        .answer(1, "This line item has already been fully reconciled.")
        .choose("?POList", 1)
        .press("?ChangePO")
        .window("Reconciling Purchase Order Detail")
        .inspect([](rt::Window& w) {
            EXPECT_EQ(text(w, "?POD:TaxThisInvoice"), "3.33") << "the other taxable line holds no tax yet";
        })
        .press("?OK")
        .window(kAddingInvoice)
        .inspect([](rt::Window&) { EXPECT_EQ(orderLine(1).TaxThisInvoice.value(), D("3.33")); })
        .choose("?POList", 2)
        .press("?ChangePO")
        .window("Reconciling Purchase Order Detail")
        .inspect([](rt::Window& w) {
            EXPECT_EQ(text(w, "?POD:TaxThisInvoice"), "3.34") << "the last taxable line takes the rest of the order's tax";
        })
        .press("?OK")
        .window(kAddingInvoice)
        .inspect([](rt::Window&) { EXPECT_EQ(orderLine(2).TaxThisInvoice.value(), D("3.34")); })
        .press("?Cancel");
    run();
}

// A new invoice of vendor 42 with two lines of 1.00 and 2.00, taxable as
// new lines are.
// The training button plays the reconciliation video and moves on; the PO
// list's "Send List Contents To..." writes the order's lines under its
// number, read back from the file.
TEST_F(POForm, TrainingAndSendingThePurchaseOrderList) {
    // Emptied first so that lastCall below can find a call made by this run only.
    suite::clearCallLog();
    const std::string file = (dir.path() / "po.txt").string();
    // Filled by a step that runs inside run(), so it must outlive the script and is captured by
    // reference.
    std::string focused;
    user.window(kAddingInvoice)
        .type("?APIB:PurchaseOrderID:2", "PO7")
        .press("?Training")
        .inspect([&](rt::Window& w) { focused = w.control(w.focus()).useName(); })
        .press("?SendTo")
        .answerFile(file)
        .window(kAddingInvoice)
        .press("?Cancel");
    run();
    EXPECT_EQ(suite::lastCall("PLAYTRAINING").input("topic"), "PORec");
    EXPECT_NE(focused, "?Training");
    EXPECT_FALSE(focused.empty());
    const std::vector<std::string> lines = fileLines(file);
    // A heading and one line for each of the order's two lines.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "Purchase Order Detail for PO PO7");
    EXPECT_NE(lines[1].find("33.33"), std::string::npos) << lines[1];
}

// Works without a purchase order: the lines are typed into the line form, and the tax comes from
// the tax field or the tax button.
class TaxCommands : public TradeForm {
protected:
    // Queues the steps for two taxable lines of 1.00 and 2.00, together 3.00, but does not run
    // them. The script ends back in the invoice window, so a test can go on adding steps to user
    // before it calls run().
    void enterInvoice() {
        user.window(kAddingInvoice).type("?EnteredVendor", "42").type("?APIB:InvoiceNo", "T-1");
        for (const char* amount : {"1.00", "2.00"})
            user.press("?Insert:3")
                .window(kAddingLine)
                .choose("?APDB:DetailType", "G/L Account")
                .type("?APDB:ControlAccount", "5000")
                .type("?APDB:Quantity", "1")
                .type("?APDB:UnitCost", amount)
                .inspect([](rt::Window& w) { EXPECT_TRUE(w.control("?APDB:Taxable").checked); })
                .press("?OK")
                .window(kAddingInvoice);
    }
    static std::vector<APDETBRecord> savedLines() {
        const std::vector<APINVBRecord> saved = invoices();
        // EXPECT and not ASSERT, because ASSERT needs a function that returns void. The empty case
        // is therefore handled below, and callers check the number of lines before indexing.
        EXPECT_EQ(saved.size(), 1u);
        return saved.empty() ? std::vector<APDETBRecord>{} : invoiceLines(saved[0].InvoiceID);
    }
};

// The tax is shared by amount: 10.00 x 1 / 3 gives 3.33 for the first line, and the last one takes
// the rest, 6.67. Its total is then 2.00 + 6.67 = 8.67.
TEST_F(TaxCommands, TheSalesTaxIsSpreadOverTheTaxableLines) {
    enterInvoice();
    user.type("?APIB:Tax", "10.00")
        .inspect([](rt::Window& w) {
            EXPECT_EQ(text(w, "?APIB:ApprovedAmount"), "13.00");
            EXPECT_EQ(APIB.NonDiscountable.value(), D("10.00")) << "a non-discountable 0 takes the tax";
        })
        .press("?OK");
    run();
    const std::vector<APDETBRecord> lines = savedLines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].TaxAmount.value(), D("3.33"));
    EXPECT_EQ(lines[1].TaxAmount.value(), D("6.67"));
    EXPECT_EQ(lines[1].TotalAmount.value(), D("8.67"));
}

TEST_F(TaxCommands, TheTaxButtonFiguresTheVendorsRate) {
    ASSERT_EQ(APV.OPEN(), 0);
    // GET finds the row by the key field in the record, so the field is set first. Changing the
    // row read keeps the vendor's other fields when PUT writes it back.
    APV.VendorID = 42;
    ASSERT_EQ(APV.GET(APV.key("KEYVENDORID")), 0);
    APV.DefaultTax = 7.5;
    ASSERT_EQ(APV.PUT(), 0);
    APV.CLOSE();
    enterInvoice();
    user.press("?CalcTax")
        .inspect([](rt::Window& w) {
            EXPECT_EQ(text(w, "?APIB:Tax"), "0.23");  // 7.5 % of 3.00 = 0.225
            EXPECT_EQ(text(w, "?APIB:ApprovedAmount"), "3.23");
        })
        .press("?Cancel");
    run();
}

// Both taxes are figured on 3.00: 5 % is 0.15, and the other comes to 0.21 for a company in BC,
// giving 3.36 to approve.
TEST_F(TaxCommands, GSTAndPSTFromTheirRates) {
    setCompany([] {
        SYS.VATaxPercent = 5;
        SYS.State = "BC";
    });
    enterInvoice();
    // Set by a step of the script, after the lines are entered and just before the button, so that
    // the command finds the rate in the invoice record.
    user.inspect([](rt::Window&) { APIB.VATaxPercent = 5; })
        .press("?CalcTax")
        .inspect([](rt::Window& w) {
            EXPECT_EQ(APIB.VATaxAmount.value(), D("0.15"));
            EXPECT_EQ(APIB.PSTAmount.value(), D("0.21"));
            EXPECT_EQ(text(w, "?APIB:ApprovedAmount"), "3.36");
        })
        .press("?OK");
    run();
    const std::vector<APDETBRecord> lines = savedLines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].TaxAmount.value() + lines[1].TaxAmount.value(), D("0.15"));
    // With both taxes the line's TaxAmount holds the share of the 0.15 and PayAmount that of the
    // 0.21. Only the sums are checked, not how the cents fall on the lines.
    EXPECT_EQ(lines[0].PayAmount.value() + lines[1].PayAmount.value(), D("0.21"));
}

}  // namespace
}  // namespace invoicetest
