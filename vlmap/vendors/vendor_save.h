#pragma once
// Saving a vendor from the vendor form. The form hands over what it knows
// besides the APVENDOR buffer; SaveVendor asks its questions and makes the
// writes beside the vendor record, before the window manager writes the
// record itself; EndVendorSave then keeps those writes when the record was
// written and undoes them when it was not.
//
// SaveVendor asks everything first: the vendor's name, the federal ID of a
// 1099 vendor, duplicate vendors, "Add Note?" and the remit-to change. Then,
// in one transaction over APVENDOR, APINV, CMMASTER, NOTES, USERDEF, PRDDEP,
// IMAGES and the files of the vendor's other rows, it
// writes the labels row (USERDEF buffer), pushes a changed payment hold to
// the vendor's open invoices, copies name and address to the vendor's
// contact row (none is made), sets the drop lists' codes, adds the change
// note and pushes a new default remit-to to the unpaid invoices; a new
// vendor also gets the bank accounts copied from an employee and the rows
// its lists added while it was being entered (entry_rows.h), under the
// number it was primed with or another one chosen before. The
// vendor's own write joins that transaction, so a write that fails, or a
// program killed halfway, leaves all of it as it was, and a second OK
// writes the note once. The writes, the vendor's included, go to the
// database as one write with the transaction's end (a write group): other
// users' writes wait from the first of them to EndVendorSave, and only the
// window manager's write of the vendor comes between. When that write fails,
// the save is undone before the user is told, so no message waits while
// others cannot write; a Retry then begins the save again from the start.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "suite/data/vendor_files.h"

namespace vlmap {

// The vendor form's side of a save.
struct VendorForm {
    int request = 0;              // cl::InsertRecord, ChangeRecord or ViewRecord
    bool wizard = false;          // the form walks through its tabs as a wizard
    bool byEnter = false;         // OK was accepted by the Enter key (nothing more is posted for it)
    std::string invoiceTypeText;  // "Preferred Invoice Type" as chosen
    std::string payTypeText;      // "Default Invoice Pay Type" as chosen
    uint8_t holdAtOpen = 0;       // APV:HoldPayment when a change opened
    APVENDORRecord atOpen{};      // the vendor as a change opened it
    std::vector<PRDDEPRecord> depositCopies{};  // bank accounts to be added for the vendor
    std::vector<uint32_t> enteredUnder{};       // numbers a new vendor carried while its rows were added
};

// What came of the questions: go on to write the vendor, or stay on the
// form with the focus on `focus` and, in a wizard, back on step
// `wizardStep` (1 General, 2 Miscellaneous; 0 where it is).
struct VendorSaveAnswer {
    bool proceed = true;
    std::string focus{};
    int wizardStep = 0;
};

// On proceed the save's transaction stays open until EndVendorSave.
VendorSaveAnswer SaveVendor(const VendorForm& form);
// After the window manager's write of the vendor: `written` says whether
// the vendor record is stored. Does nothing when no save is open. When the
// transaction cannot end, nothing of the save is kept and the user is told.
void EndVendorSave(bool written);

// Asks about every other vendor whose name, or else first address line,
// equals the vendor's ignoring case; Yes goes on to the next, No stops.
// Answers false on No, with `focus` the entry to correct.
bool CheckDuplicateVendor(const APVENDORRecord& vendor, std::string& focus);

// The contact's first name, middle initial and last name: the first word,
// the character after it and the last word (two words: first and last).
struct ContactName {
    std::string first, middle, last;
    friend bool operator==(const ContactName&, const ContactName&) = default;
};
ContactName SplitContact(std::string_view contact);

}  // namespace vlmap
