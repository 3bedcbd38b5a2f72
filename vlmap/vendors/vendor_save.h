#pragma once
// Saving a vendor from the vendor form. The form hands over what it knows
// besides the APVENDOR buffer; SaveVendor asks its questions and makes the
// writes beside the vendor record, before the window manager writes the
// record itself; EndVendorSave then keeps those writes when the record was
// written and undoes them when it was not.

#include <cstdint>
#include <string>

#include "suite/data/vendor_files.h"

namespace vlmap {

// The vendor form's side of a save.
struct VendorForm {
    int request = 0;              // cl::InsertRecord, ChangeRecord or ViewRecord
    bool wizard = false;          // the form walks through its tabs as a wizard
    bool byEnter = false;         // OK was accepted by the Enter key
    std::string invoiceTypeText;  // "Preferred Invoice Type" as chosen
    std::string payTypeText;      // "Default Invoice Pay Type" as chosen
    uint8_t holdAtOpen = 0;       // APV:HoldPayment when a change opened
    APVENDORRecord atOpen{};      // the vendor as a change opened it
};

// What came of the questions: go on to write the vendor, or stay on the
// form with the focus on `focus` and, in a wizard, back on step
// `wizardStep` (1 General, 2 Miscellaneous; 0 where it is).
struct VendorSaveAnswer {
    bool proceed = true;
    std::string focus{};
    int wizardStep = 0;
};

VendorSaveAnswer SaveVendor(const VendorForm& form);
// After the window manager's write of the vendor: `written` says whether
// the vendor record is stored.
void EndVendorSave(bool written);

}  // namespace vlmap
