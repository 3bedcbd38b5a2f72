/*
 * Connects the trade invoice form's lists to their files and works out the columns that are not
 * stored. A reading starts in ResetFromView, which sets quantities or sums afresh, and passes its
 * rows through SetQueueRecord, where a list fills its own fields before ShadedRows stores and
 * shades the row. InvoiceLines also writes its sums back to APIB, so reading that list changes the
 * invoice. Which notes are tagged is kept in the global TAGQUE2 and not in the list, so tags
 * outlast a new reading.
 */
#include "vlmap/invoices/update_ap_inv_lists.h"

#include <algorithm>

#include "classlib/browse_shading.h"
#include "classlib/window_manager.h"
#include "runtime/window/window.h"
#include "suite/data/globals_queues.h"
#include "suite/data/invoice_files.h"
#include "suite/data/po_files.h"
#include "suite/data/relate.h"
#include "suite/data/vendor_files.h"
#include "vlmap/batches/services.h"
#include "vlmap/invoices/invoice_form_texts.h"
#include "vlmap/vendors/vendor_attachments.h"

namespace vlmap {
namespace {

// A successful find also leaves TAGQUE2 standing on the note's entry, which is the entry ToggleTag
// then removes.
bool tagged(uint32_t note) {
    TAGQUE2.TAGQUE2 = note;
    return TAGQUE2.get({rt::ascending<&TAGQUE2Row::TAGQUE2>});
}

// Does not look for an existing entry: ToggleTag adds after tagged() said no, and TagAll empties
// the queue first.
void addTag(uint32_t note) {
    TAGQUE2.TAGQUE2 = note;
    TAGQUE2.add({rt::ascending<&TAGQUE2Row::TAGQUE2>});
}

}  // namespace

void ShadedRows::Fetch(int direction) {
    BrowseClass::Fetch(direction);
    cl::ShadeRows(List());
}

void ShadedRows::SetQueueRecord() {
    BrowseClass::SetQueueRecord();
    cl::ShadeRow(QueueRow(), CurrentChoice());
}

// What the batch invoices bill on the order's lines, read once per reading.
void PurchaseOrderLines::ResetFromView() {
    // Must precede the base reading, since SetQueueRecord asks these quantities row by row;
    // emplace discards those of the previous reading.
    quantities_.emplace(APIB.POID);
    ShadedRows::ResetFromView();
}

void PurchaseOrderLines::SetQueueRecord() {
    const std::string text = rt::CLIP(POD.Description.str());
    // Item "A12" with the text "Pipe" reads "(A12) Pipe"; without an item the text stands alone.
    description = POD.ItemID.empty() ? text : "(" + rt::CLIP(POD.ItemID.str()) + ") " + text;
    notReceived = quantities_ ? quantities_->NotReceived(POD) : rt::Decimal(POD.QtyOrdered.value() - POD.QtyInvoiced.value());
    ShadedRows::SetQueueRecord();
}

// The sums start at zero, grow in SetQueueRecord while the base call reads the rows, and are
// complete when it returns.
void InvoiceLines::ResetFromView() {
    preTax_ = rt::Decimal();
    taxable_ = rt::Decimal();
    ShadedRows::ResetFromView();
    // With totalsOn off the rows are still summed, but APIB keeps its amounts.
    if (!totalsOn) return;
    APIB.PreTaxAmount = preTax_;
    if (taxableTotal) *taxableTotal = taxable_;
    // Lines of 100.00 and 50.00 with 7.50 tax give 150.00 pre-tax and 157.50 distributed.
    APIB.ApprovedAmount = APIB.PreTaxAmount.value() + APIB.Tax.value();
}

void InvoiceLines::SetQueueRecord() {
    preTax_ += APDB.Amount.value();
    if (APDB.Taxable == 1) taxable_ += APDB.Amount.value();
    ShadedRows::SetQueueRecord();
}

void InvoiceNotes::SetQueueRecord() {
    tag = tagged(NOTE.RecordID) ? "*" : "";
    ShadedRows::SetQueueRecord();
    // The icon numbers count from 1 in the icons declared by Init: 1 is Checkoff, 2 is Checkon.
    if (!QueueRow().empty()) QueueRow()[0].icon = tag.str() == "*" ? 2 : 1;
}

FormList InsuranceList(const char* list, uint32_t& vendor) {
    return {.list = list,
            .file = &Relate.EXPIRE,
            .key = EXP.key("KEYVENDORID"),
            .range = {ListRange(EXP.VendorID, vendor)},
            .fields = {{EXP.Document, 1}, {EXP.ExpireDate, 2}, {EXP.Surcharge, 3}, {EXP.ExpireID, 0}, {EXP.VendorID, 0}}};
}

void TradeFormLists::Init(rt::Window& window, cl::WindowManager& manager, rt::Dec<15, 2>& taxableTotal) {
    // The filter matches the TextFlag test in PurchaseOrderTax, so the tax covers the lines
    // listed. Insert and Delete have no button here: order lines can be changed only.
    DeclareList(orders,
                {.list = "?POList",
                 .file = &Relate.PODETAIL,
                 .key = POD.key("KEYPOID"),
                 .range = {ListRange(POD.POID, APIB.POID)},
                 .filters = {"(POD:TextFlag=0)"},
                 .fields = {{orders.description, 1},
                            {orders.notReceived, 2},
                            {POD.QtyThisInvoice, 3},
                            {POD.PriceThisInvoice, 4},
                            {POD.PreTaxThisInvoice, 5},
                            {POD.DetailID, 0},
                            {POD.ItemID, 0},
                            {POD.Description, 0},
                            {POD.QtyOrdered, 0},
                            {POD.QtyInvoiced, 0}},
                 .form = kReconcileLine,
                 .buttons = {nullptr, "?ChangePO", nullptr},
                 .fileLoaded = true},
                window, manager);

    lines.taxableTotal = &taxableTotal;
    DeclareList(lines,
                {.list = "?LineList",
                 .file = &Relate.APDETB,
                 .key = APDB.key("KEYINVOICEID"),
                 .range = {ListRange(APDB.InvoiceID, APIB.InvoiceID)},
                 .fields = {{APDB.AccountDisplay, 1},
                            {APDB.Amount, 2},
                            {APDB.TaxAmount, 3},
                            {APDB.TotalAmount, 4},
                            {APDB.DetailID, 0},
                            {APDB.Taxable, 0}},
                 .form = kLineForm,
                 .buttons = {"?Insert:3", "?Change:3", "?Delete:3"},
                 .fileLoaded = true},
                window, manager);

    InitAttachmentList(attachments, window, "?ImageList", manager, "APInvB", APIB.InvoiceID, kTradeFormTexts.attachmentForm);
    attachments.SetUpdateControls(0, window.number("?ChangeImage"), 0);

    notes.Init(window, manager, noteOwner, kTradeFormTexts.noteForm);
}

rt::Decimal TradeFormLists::PurchaseOrderTax() {
    rt::Decimal tax;
    if (APIB.POID == 0) return tax;
    const uint32_t order = APIB.POID;
    // The POD buffer serves the scan, so the order line that stood in it is lost.
    POD.CLEAR();
    POD.POID = order;
    ReadRowsWhile(POD, POD.key("KEYPOID"), [&] { return POD.POID == order; }, [&] {
        if (POD.TextFlag == 0) tax += POD.TaxThisInvoice.value();
        return true;
    });
    return tax;
}

void InvoiceNotes::Init(rt::Window& window, cl::WindowManager& manager, rt::Text<20>& owner, int askProcedure) {
    DeclareList(*this,
                {.list = "?NoteList",
                 .file = &Relate.NOTES,
                 .key = NOTE.key("KEYENTITYID"),
                 .range = {ListRangeOf(NOTE.FileName, rt::FilterValue("APInvB")), ListRange(NOTE.EntityID, owner)},
                 .filters = {"(NOTE:FileName='APInvB')"},
                 .fields = {{tag, 1}, {NOTE.Date, 2}, {NOTE.Heading, 3}, {NOTE.Note, 4}, {NOTE.RecordID, 0}},
                 .form = askProcedure,
                 .buttons = {"?Insert", "?Change", "?Delete"},
                 .icons = {"~Checkoff.ico", "~Checkon.ico"}},
                window, manager);
}

void InvoiceNotes::refresh(int row) {
    ResetQueue();
    // Row 5 of a list now holding 3 becomes row 3, and row 0 becomes 1; an empty list is skipped
    // because the clamp needs an upper bound of at least 1.
    if (Records() > 0) SetChoice(std::clamp(row, 1, Records()));
}

void InvoiceNotes::ToggleTag() {
    const int row = CurrentChoice();
    if (row < 1 || UpdateViewRecord(row) != cl::Level::Benign) return;
    if (tagged(NOTE.RecordID))
        (void)TAGQUE2.remove();
    else
        addTag(NOTE.RecordID);
    RefreshRow(row);
    SetChoice(row);
}

void InvoiceNotes::TagAll() {
    const int row = CurrentChoice();
    // Emptied first so that no note is entered twice; the loop then walks the whole view, beyond
    // the rows on screen.
    TAGQUE2.free();
    if (ResetView() == cl::Level::Benign)
        while (Next() == cl::Level::Benign) addTag(NOTE.RecordID);
    refresh(row);
}

void InvoiceNotes::UntagAll() {
    const int row = CurrentChoice();
    TAGQUE2.free();
    refresh(row);
}

}  // namespace vlmap
