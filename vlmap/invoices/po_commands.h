#pragma once
// The trade invoice form's purchase-order and tax commands, as its command
// tables call them. Each answers Benign to let the event go on, or Notify
// when it stopped the event (the form stays as it is).
//
// Before the library's handling of the control ("phase 1"):
//   ?POLookup           POLookupSwitch        the switch question
//   ?ChangePO           ReconcileLine         the PO list's "&Change"
//   ?APIB:Tax           TaxAccepted           spreading and discount
//   ?APIB:VATaxAmount   GSTAccepted           GST rate and spreading
//   ?APIB:PSTAmount     PSTAccepted           spreading
//   ?CalcTax            CalcTax               the taxes from their rates
// After it ("phase 2"):
//   ?APIB:PurchaseOrderID:2  PONumberTyped
//   ?POLookup                POLookupChosen
//   ?Mark100Percent          MarkFullyReceived

#include <cstdint>
#include <functional>

#include "classlib/level.h"
#include "runtime/decimal.h"
#include "runtime/text.h"

namespace cl {
class WindowManager;
}

namespace vlmap {

// What the commands use of the form.
struct POForm {
    cl::WindowManager& form;
    rt::Dec<15, 2>& invoiceTotal;        // "Total"
    rt::Text<10>& enteredVendor;         // "Vendor # (or name)"
    uint32_t& previousPOID;              // the purchase order the invoice holds
    rt::Text<15>& previousPONumber;      // its number when a PO field got the focus
    bool poMode = false;                 // the invoice is entered against a purchase order
    std::function<bool()> loadVendor;    // loads APIB:VendorID's vendor; false stops
    std::function<bool()> readLine;      // reads the PO list's highlighted line into PODETAIL
};

// Takes the purchase order of POMASTER into the invoice: prices, vendor,
// job and terms; "Mark as Fully Received" and the PO list placed by whether
// the order can be billed at once; the vendor loaded; the form reset.
cl::Level GetPOInfo(POForm& po);

cl::Level PONumberTyped(POForm& po);
cl::Level POLookupSwitch(POForm& po);
cl::Level POLookupChosen(POForm& po);
cl::Level ReconcileLine(POForm& po);
cl::Level MarkFullyReceived(POForm& po);

cl::Level TaxAccepted(POForm& po, const rt::Decimal& discountRate);
cl::Level GSTAccepted(POForm& po);
cl::Level PSTAccepted(POForm& po);
cl::Level CalcTax(POForm& po);

}  // namespace vlmap
