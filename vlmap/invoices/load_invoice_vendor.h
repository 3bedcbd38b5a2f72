#pragma once
// LoadInvoiceVendor: what the vendor in APIB:VendorID prescribes for the
// trade invoice in the APIB buffer, run each time a vendor is accepted and
// when a new invoice is primed with the vendor of the one saved before.
//
// Reads the vendor into APVENDOR. A vendor preferring subcontract invoices
// is questioned first; "No" blanks the vendor shown and loads nothing. An
// inactive vendor on an invoice without a purchase order is told of and
// loaded. The vendor's row of the shared vendor-name list is added or renamed
// to match. Then the vendor box, the remit-to address (only one of this
// vendor's), the discount and retention rates, hold and stub flags, the AP
// account (the company's when the vendor has none), the description, the
// due and discount dates, the terms, the GST rate and province, the pay type
// the vendor prefers and the tax button. SYSTEMS, ARSHIPTO, GLMASTER and
// APVENDOR must be open. Answers false when the vendor was refused.

#include <string>

#include "vlmap/invoices/update_ap_inv_values.h"

namespace rt {
class Window;
}

namespace vlmap {

bool LoadInvoiceVendor(rt::Window& window, TradeFormValues& form);

// The default remit-to address (ARSHIPTO, open) of the vendor in APVENDOR,
// when it is one of the vendor's own; 0 otherwise.
uint32_t VendorDefaultRemitTo();

// Whether `code` is one of the thirteen Canadian province and territory codes
// a PST province may be.
bool IsProvinceCode(const std::string& code);

// The vendor box of the form from the vendor in APVENDOR: its address when
// the company shows vendor addresses (a blank second line lets the city line
// move up), else phone, fax and contact.
void FillVendorBox(TradeFormValues& form, bool showAddress);

// The text of the sales-tax button for the vendor's rate, "Calculate sales
// |tax at 7.250%"; blank when the vendor has no rate.
std::string SalesTaxButtonText(double rate);

// The pay type's controls, paying account and account description for the
// invoice's pay type, as when the option is accepted.
void ApplyPayType(rt::Window& window, TradeFormValues& form);

}  // namespace vlmap
