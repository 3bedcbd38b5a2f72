#pragma once
// The nine lists of the vendor form, each over the rows hung on the vendor
// in the APVENDOR buffer: phone numbers, contacts, 1099 history (edited in
// place), expirations, invoices, purchase orders, remit-to addresses,
// attachments and notes.
//
// The invoice and purchase-order lists are read whole; their searches
// (vendor_history_search.h) compare the values each row was read with, taken
// from the list when a search asks for them. The invoice list works out its
// three totals in decimals in the same pass as it reads. The
// shaded lists colour every second row. The notes' tags are the record
// numbers in TAGQUE2, in ascending order.

#include <cstdint>
#include <string>
#include <vector>

#include "classlib/edit_in_place.h"
#include "classlib/toolbar.h"
#include "runtime/date.h"
#include "runtime/decimal.h"
#include "runtime/text.h"
#include "vlmap/frame/header_sorted_browse.h"

namespace vlmap {

class ModuleWindow;

// One invoice as its list holds it.
struct InvoiceRow {
    std::string invoiceNo;
    std::string description;
    std::string checkNo;
    rt::Date invoiceDate = 0;
    rt::Date paidDate = 0;
    rt::Decimal amount;     // approved
    rt::Decimal paid;       // payments
    rt::Decimal remaining;  // approved less payments, discount and retention applied
};

// One purchase order as its list holds it.
struct PurchaseOrderRow {
    std::string poNumber;
    std::string job;
    rt::Date issueDate = 0;
    rt::Decimal original;
    rt::Decimal reconciled;
    rt::Decimal remaining;
};

struct InvoiceTotals {
    rt::Dec<21, 2> invoiced;  // approved less retention billings applied
    rt::Dec<21, 2> paid;
    rt::Dec<21, 2> remaining;
};

// The icons of the invoice list: held and open, voided by a later invoice,
// voiding an earlier one.
enum InvoiceIcon { kNoInvoiceIcon = 0, kHeldIcon = 1, kVoidedIcon = 2, kVoiderIcon = 3 };
InvoiceIcon invoiceIcon(uint8_t hold, const std::string& payStatus, uint32_t invoiceID, uint32_t voidLink);

// Every second row of the list shaded, after each fetch and on a row
// refreshed alone.
class ShadedList : public HeaderSortedBrowse {
public:
    void Fetch(int direction) override;
    void SetQueueRecord() override;

private:
    bool appending_ = false;  // a fetch adds each row after the last
};

// The invoices, in one of three orders by the sub-tab shown (?Sheet2): open
// and ready (1), paid (2), all (3); every order limited to the job limit
// when one is given.
class VendorInvoiceList : public ShadedList {
public:
    bool ResetSort(bool force) override;
    void ResetFromView() override;
    void SetQueueRecord() override;

    // The rows listed, with the values they were read with.
    std::vector<InvoiceRow> rows();
    // Worked out each time the list is read from its view.
    InvoiceTotals totals;

    // Values of the row being built, bound to the list's columns.
    rt::Dec<15, 2> net;   // approved less retention billings applied
    rt::Dec<15, 2> open;

private:
    rt::Decimal sums_[3];
    bool loading_ = false;
};

class VendorPurchaseOrderList : public ShadedList {
public:
    void SetQueueRecord() override;
    // The rows listed, with the values they were read with.
    std::vector<PurchaseOrderRow> rows();

    rt::Dec<15, 2> remaining;
};

// Contacts by their full name.
class ContactList : public HeaderSortedBrowse {
public:
    void SetQueueRecord() override;
    rt::Text<50> fullName;
};

// Remit-to addresses, the vendor's default marked.
class RemitToList : public ShadedList {
public:
    void SetQueueRecord() override;
    uint8_t defaultTag = 0;
};

// Notes with their tag and reminder icons.
class NoteList : public ShadedList {
public:
    void SetQueueRecord() override;
    rt::Text<1> tag;
};

class VendorFormLists {
public:
    // Sets every list up on the form's window, each with the update form
    // that edits its rows, declared with the form; `jobLimit` limits the
    // invoices. A row a list's form adds starts from the list's record
    // primed: a cleared record owned by the vendor (the update forms add
    // what the buffer holds). The values the lists work out per row, the
    // job limit and the note's date are bound to filters by the names the
    // form's views use (within the caller's bind scope).
    void Init(rt::Window& window, ModuleWindow& form, rt::Text<10>& jobLimit);
    // The sort headers of the seven sorted lists; after the window opens.
    void InitHeaders(rt::Window& window);
    // Header events; true when one took the event.
    bool TakeHeaderEvent();
    // The toolbar acts on every list but the invoices, with its buttons.
    void AttachToolbar(cl::ToolbarClass& toolbar) const;
    void Kill();

    // Notes: the highlighted note tagged or untagged, every note of the
    // vendor tagged, every tag cleared.
    void ToggleTag();
    void TagAll();
    void UntagAll();

    HeaderSortedBrowse phones;
    ContactList contacts;
    ShadedList history;  // 1099 history, edited in place
    ShadedList expirations;
    VendorInvoiceList invoices;
    VendorPurchaseOrderList orders;
    RemitToList remitTo;
    ShadedList attachments;
    NoteList notes;

private:
    std::vector<HeaderSortedBrowse*> sorted();
    void refreshNotes(int row);
    std::vector<cl::ToolbarTarget> toolbarTargets_;
    cl::EditEntryClass year_;
    cl::EditEntryClass amount_;
    cl::BrowseEIPManager historyEditor_;
};

}  // namespace vlmap
