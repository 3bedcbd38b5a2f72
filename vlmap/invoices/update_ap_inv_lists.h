#pragma once
// The four lists of the trade invoice form, each over the rows of the
// invoice in the APINVB buffer: the purchase order's lines (in
// purchase-order mode), the invoice's lines with the running totals, its
// attachments and its notes (tagged through TAGQUE2).
//
// A purchase-order line's "Not Rec'd" is the quantity ordered, less what
// posted invoices billed, less what invoices still in a batch bill on it
// (po_quantities.h).

#include <cstdint>
#include <optional>
#include <string>

#include "classlib/browse_class.h"
#include "runtime/decimal.h"
#include "runtime/text.h"
#include "vlmap/frame/form_list.h"
#include "vlmap/frame/header_sorted_browse.h"
#include "vlmap/invoices/po_quantities.h"

namespace cl {
class WindowManager;
}
namespace rt {
class Window;
}

namespace vlmap {

// The numbers of the update forms in the trade form's Run.
enum TradeFormProcedure {
    kVendorLookup = 1,
    kJobLookup,
    kAPAccountLookup,
    kPayAccountLookup,
    kReconcileLine,
    kLineForm,
};

// Every second row shaded; its headers sort it once a form sets them up.
class ShadedRows : public HeaderSortedBrowse {
public:
    void Fetch(int direction) override;
    void SetQueueRecord() override;
};

class PurchaseOrderLines : public ShadedRows {
public:
    void ResetFromView() override;
    void SetQueueRecord() override;
    rt::Text<60> description;
    rt::Dec<15, 4> notReceived;

private:
    std::optional<POQuantities> quantities_;
};

// The invoice's lines; reading them sets the invoice's pre-tax amount and
// distributed amount and the taxable total, outside purchase-order mode.
class InvoiceLines : public ShadedRows {
public:
    void ResetFromView() override;
    void SetQueueRecord() override;
    bool totalsOn = true;
    rt::Dec<15, 2>* taxableTotal = nullptr;

private:
    rt::Decimal preTax_, taxable_;
};

// The notes of the invoice whose id (as text) stands in `owner`, on the
// window's "?NoteList" with its "?Insert", "?Change" and "?Delete"
// buttons, tagged for printing through TAGQUE2. Every invoice form uses it.
class InvoiceNotes : public ShadedRows {
public:
    using ShadedRows::Init;
    void Init(rt::Window& window, cl::WindowManager& manager, rt::Text<20>& owner, int askProcedure);
    void SetQueueRecord() override;
    // The highlighted note tagged or untagged, all tagged, none.
    void ToggleTag();
    void TagAll();
    void UntagAll();
    rt::Text<1> tag;

private:
    void refresh(int row);
};

// The insurance of `vendor` on an invoice form, in list `list`: each of its
// expirations' document, expiry date and surcharge.
FormList InsuranceList(const char* list, uint32_t& vendor);

class TradeFormLists {
public:
    void Init(rt::Window& window, cl::WindowManager& manager, rt::Dec<15, 2>& taxableTotal);

    // The notes: the highlighted one tagged or untagged, all tagged, none.
    void ToggleTag();
    void TagAll();
    void UntagAll();
    // The sum of this invoice's tax over the purchase order's listed lines.
    rt::Decimal PurchaseOrderTax();

    PurchaseOrderLines orders;
    InvoiceLines lines;
    ShadedRows attachments;
    InvoiceNotes notes;
    rt::Text<20> noteOwner;  // the invoice's id as the notes name it
};

}  // namespace vlmap
