/*
 * Runs the purchase-order and tax controls of the invoice form: taking an order, changing to
 * another, reconciling its lines and working out or spreading taxes. An order typed and one picked
 * from the lookup both pass through orderAccepted and takeChosenOrder, which removes the old
 * order's reconciliation before GetPOInfo takes the new order. The order held is remembered in
 * previousPOID and previousPONumber, on which the switch question depends. The records are shared
 * buffers, so a read by one step can replace what another still needs. Some commands post an
 * Accepted event to a tax control so that its own handler does the rest.
 */
#include "vlmap/invoices/po_commands.h"

#include <string>

#include "classlib/requests.h"
#include "classlib/window_manager.h"
#include "runtime/text.h"
#include "runtime/window/event.h"
#include "runtime/window/user_port.h"
#include "runtime/window/window.h"
#include "suite/data/access.h"
#include "suite/data/globals.h"
#include "suite/data/invoice_files.h"
#include "suite/data/po_files.h"
#include "suite/data/vendor_files.h"
#include "suite/po/lookups.h"
#include "vlmap/frame/procedure_files.h"
#include "vlmap/invoices/invoice_tax.h"
#include "vlmap/invoices/invoice_terms.h"
#include "vlmap/invoices/invoice_values.h"
#include "vlmap/invoices/po_quantities.h"
#include "vlmap/invoices/po_reconciliation.h"

namespace vlmap {

namespace {

using cl::Level;

// Stands in DECIMALVARIABLE while the lookup is open. Order ids are whole numbers, so a value with
// a fraction can never be mistaken for a chosen order.
const rt::Decimal kLookupMarker = rt::Decimal::fromText("99.99");

rt::Window& win(POForm& po) { return po.form.Window(); }
void focus(POForm& po, const char* use) { win(po).select(win(po).number(use)); }
void post(POForm& po, const char* use) { win(po).post(rt::ev::Accepted, win(po).number(use)); }
// True while the window is accepting all its controls in one pass. The handlers that test it leave
// at once, so that pass asks no switch question and spreads no tax.
bool acceptingAll(POForm& po) { return win(po).inAcceptAll(); }
bool canada() { return rt::CLIP(COUNTRY().str()) == "Canada"; }

std::string switchText(POForm& po) {
    return "Only one purchase order can be reconciled per invoice.|If you wish to change to a different purchase "
           "order at|this time, all reconciliations between this invoice and|Purchase Order Number " +
           rt::CLIP(po.previousPONumber.str()) + " will be deleted.||Are you sure you wish to proceed?";
}

// Only the first button, "&Yes", answers 1. Any other answer keeps the order the invoice holds.
bool switchConfirmed(POForm& po, const char* title) {
    rt::BEEP();
    return rt::MESSAGE(switchText(po), title, rt::Icon::Question, "&Yes|&No") == 1;
}

// When this answers false POM does not hold the order, so callers either clear it or stop.
bool readOrder(uint32_t order) {
    POM.POID = order;
    return POM.GET(POM.key("KEYPOID")) == 0;
}

bool readOrderNumbered(const rt::Text<15>& number) {
    POM.PONumber = number;
    return POM.GET(POM.key("KEYPONUMBER")) == 0;
}

// Used when the order or one of its lines changes, since the box then no longer describes the
// invoice.
void uncheckMark(POForm& po) {
    if (rt::Control* box = win(po).find("?Mark100Percent")) box->checked = false;
}

// The checks on the chosen order; a refused one leaves the invoice without.
bool orderAccepted(POForm& po) {
    if (APIB.POID == 0 || AcceptPurchaseOrder(APIB.POID)) return true;
    po.previousPOID = 0;
    po.previousPONumber = "";
    focus(po, "?APIB:PurchaseOrderID:2");
    win(po).display();
    return false;
}

// The order the invoice held gives way to the one chosen.
Level takeChosenOrder(POForm& po) {
    // The old id must still be in previousPOID here. Overwriting it first would leave the old
    // order's reconciliation behind.
    if (po.previousPOID != 0) {
        ZapReconciliation(po.previousPOID, po.invoiceTotal);
        po.previousPOID = 0;
        uncheckMark(po);
    }
    // GetPOInfo takes the order from POM, so POM is read again, after the old reconciliation is
    // gone.
    if (!readOrder(APIB.POID)) POM.CLEAR();
    // The invoice holds the order taken from now on, so that choosing
    // another asks first whether this one's reconciliation may go.
    po.previousPOID = APIB.POID;
    po.previousPONumber = APIB.PurchaseOrderID;
    return GetPOInfo(po);
}

void spreadTax(POForm& po) {
    ApportionTax(po.poMode, po.invoiceTotal);
    po.form.Update();
    win(po).display();
    po.form.Reset(true);
}

void spreadGSTPST(POForm& po) {
    ApportionGSTPST(po.poMode, po.invoiceTotal);
    po.form.Update();
    win(po).display();
    po.form.Reset(true);
}

}  // namespace

Level GetPOInfo(POForm& po) {
    const bool offered = TakePurchaseOrder();
    // Without the box the list moves up 13 units into its place and grows by
    // as much, its bottom staying where it is.
    rt::Window& w = win(po);
    rt::Control& box = w.control("?Mark100Percent");
    rt::Control& list = w.control("?POList");
    box.hidden = !offered;
    const int bottom = list.y + list.height();
    // The place is reckoned from the box and not from the list's last position, so repeated calls
    // do not make it drift. With the box at 100 and the list's bottom at 200, the list starts at
    // 116 with height 84, or at 103 with height 97 when the box is hidden.
    list.y = box.y + (offered ? 16 : 3);
    list.setHeight(bottom - list.y);
    po.enteredVendor = std::to_string(APIB.VendorID);
    // loadVendor may be unset, which skips the loading. When it answers false the form is not
    // reset.
    if (po.loadVendor && !po.loadVendor()) return Level::Notify;
    po.form.Reset(true);
    return Level::Benign;
}

Level PONumberTyped(POForm& po) {
    if (acceptingAll(po)) return Level::Benign;
    ProcedureFiles files{Access.POMASTER};
    if (!files.Open()) return Level::Notify;
    if (!readOrderNumbered(APIB.PurchaseOrderID)) {
        // No such order: the lookup opens once this event is over.
        post(po, "?POLookup");
        return Level::Benign;
    }
    APIB.POID = POM.POID;
    // The order the invoice holds already: nothing to undo or take again.
    if (APIB.POID == po.previousPOID && APIB.PurchaseOrderID == po.previousPONumber) return Level::Benign;
    if (APIB.PurchaseOrderID != po.previousPONumber && !po.previousPONumber.empty() &&
        !switchConfirmed(po, "Switch to Different Purchase Order?")) {
        // Both fields go back together, because APIB.POID was already overwritten with the typed
        // order's id.
        APIB.PurchaseOrderID = po.previousPONumber;
        APIB.POID = po.previousPOID;
        focus(po, "?APIB:PurchaseOrderID:2");
        win(po).display();
        return Level::Notify;
    }
    if (!orderAccepted(po)) return Level::Notify;
    takeChosenOrder(po);
    return Level::Notify;
}

Level POLookupSwitch(POForm& po) {
    // Without a remembered number there is nothing to lose and nothing is asked. A refusal
    // restores the number and answers Notify, so the lookup does not open.
    if (po.previousPONumber.empty() || switchConfirmed(po, "Switch to Different PO?")) return Level::Benign;
    APIB.PurchaseOrderID = po.previousPONumber;
    win(po).display();
    return Level::Notify;
}

Level POLookupChosen(POForm& po) {
    ProcedureFiles files{Access.POMASTER};
    if (!files.Open()) return Level::Notify;
    po.form.Update();
    DECIMALVARIABLE = kLookupMarker;
    GLOBALREQUEST = cl::SelectRecord;
    BROWSEPOMASTER();
    // The marker is still there when the lookup closed without a choice. The invoice then keeps
    // its order.
    if (DECIMALVARIABLE.value() == kLookupMarker) return Level::Notify;
    if (!readOrder(uint32_t(DECIMALVARIABLE.value().toInt()))) return Level::Notify;
    APIB.PurchaseOrderID = POM.PONumber;
    APIB.POID = POM.POID;
    if (!orderAccepted(po)) return Level::Notify;
    takeChosenOrder(po);
    return Level::Notify;
}

Level ReconcileLine(POForm& po) {
    ProcedureFiles files{Access.POMASTER, Access.PODETAIL, Access.POREC, Access.APIBALIAS};
    if (!files.Open()) return Level::Notify;
    if (!readOrder(APIB.POID)) POM.CLEAR();
    // Built before the line is read, because its sums run over POD, the buffer that readLine fills
    // with the highlighted line.
    const POQuantities quantities(APIB.POID);
    if (!po.readLine || !po.readLine()) return Level::Notify;
    if (POM.ReconcileStatus == 0 && POD.Taxable != 0) {
        // RemainingTaxForLine walks all the order's lines through POD. It therefore gets a copy,
        // and the highlighted line is read again afterwards.
        const PODETAILRecord line = POD;
        RemainingPOTax = RemainingTaxForLine(line);
        po.readLine();
    }
    // Both must be zero to refuse. With 10 ordered and 10 billed, 4 of them by this invoice,
    // nothing is left to receive, but the line still opens so that the 4 can be changed.
    if (quantities.NotReceived(POD).isZero() && POD.QtyThisInvoice.value().isZero()) {
        rt::MESSAGE("This line item has already been fully reconciled.", "Cannot Reconcile", rt::Icon::Information);
        return Level::Notify;
    }
    RecalcAmountsPending = 1;
    uncheckMark(po);
    return Level::Benign;
}

Level MarkFullyReceived(POForm& po) {
    if (acceptingAll(po)) return Level::Benign;
    ProcedureFiles files{Access.POMASTER};
    if (!files.Open()) return Level::Notify;
    if (!readOrder(APIB.POID)) POM.CLEAR();
    // The box's state is passed on either way, so clearing it also reaches Mark100Percent. The
    // event posted next brings in TaxAccepted for the spreading and the discount.
    Mark100Percent(win(po).control("?Mark100Percent").checked);
    post(po, "?APIB:Tax");
    po.form.Reset(true);
    return Level::Benign;
}

Level TaxAccepted(POForm& po, const rt::Decimal& discountRate) {
    if (acceptingAll(po)) return Level::Benign;
    // A blank non-discountable amount takes the tax, so a tax of 8.00 makes it 8.00, while an
    // amount already entered stays. This comes before the discount is calculated from APIB below.
    if (APIB.NonDiscountable.value().isZero()) {
        APIB.NonDiscountable = APIB.Tax;
        win(po).display();  // so that the update from the window keeps it
    }
    if (!canada()) spreadTax(po);
    const bool shown = CalcInvoiceDiscount(APIB, discountRate);
    rt::Window& w = win(po);
    w.control("?DiscountPrompt:2").hidden = !shown;
    w.control("?APIB:Discount:2").hidden = !shown;
    w.display();
    return Level::Benign;
}

Level GSTAccepted(POForm& po) {
    if (acceptingAll(po) || canada()) return Level::Benign;
    const rt::Decimal preTax = APIB.PreTaxAmount;
    // The rate is derived back from the amount: 10.00 on 200.00 before tax is 5 percent. A zero
    // pre-tax amount gives rate 0 instead of a division by zero.
    APIB.VATaxPercent =
        preTax.isZero() ? 0.0 : (APIB.VATaxAmount.value() / preTax * rt::Decimal(100)).toDouble();
    RecalcAmountsPending = 1;
    spreadGSTPST(po);
    return Level::Benign;
}

Level PSTAccepted(POForm& po) {
    if (acceptingAll(po) || canada()) return Level::Benign;
    spreadGSTPST(po);
    return Level::Benign;
}

Level CalcTax(POForm& po) {
    const rt::Decimal preTax = APIB.PreTaxAmount;
    // Whether the PST amount is showing decides which taxes are calculated: GST and PST when it
    // is, the single sales tax when it is hidden.
    if (!win(po).control("?APIB:PSTAmount").hidden) {
        APIB.VATaxAmount = (preTax * rt::Decimal::fromDouble(APIB.VATaxPercent, 15) / rt::Decimal(100)).rounded(2);
        // A province without a known rate leaves the PST amount as it was.
        if (const auto rate = PSTRate(APIB.PSTProvince.str())) APIB.PSTAmount = (preTax * *rate).rounded(2);
        post(po, "?APIB:VATaxAmount");
        focus(po, "?APIB:PSTAmount");
    } else {
        // The rate comes from the vendor in APV, so that vendor must be loaded. At 7.25 percent,
        // 200.00 gives 14.50.
        APIB.Tax = (preTax * rt::Decimal::fromDouble(APV.DefaultTax, 15) / rt::Decimal(100)).rounded(2);
        // Setting the field in code raises no event, so one is posted for TaxAccepted to spread
        // the new tax and work out the discount.
        post(po, "?APIB:Tax");
        focus(po, "?APIB:Tax");
    }
    win(po).display();
    return Level::Benign;
}

}  // namespace vlmap
