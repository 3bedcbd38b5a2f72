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

bool tagged(uint32_t note) {
    TAGQUE2.TAGQUE2 = note;
    return TAGQUE2.get({rt::ascending<&TAGQUE2Row::TAGQUE2>});
}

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
    quantities_.emplace(APIB.POID);
    ShadedRows::ResetFromView();
}

void PurchaseOrderLines::SetQueueRecord() {
    const std::string text = rt::CLIP(POD.Description.str());
    description = POD.ItemID.empty() ? text : "(" + rt::CLIP(POD.ItemID.str()) + ") " + text;
    notReceived = quantities_ ? quantities_->NotReceived(POD) : rt::Decimal(POD.QtyOrdered.value() - POD.QtyInvoiced.value());
    ShadedRows::SetQueueRecord();
}

void InvoiceLines::ResetFromView() {
    preTax_ = rt::Decimal();
    taxable_ = rt::Decimal();
    ShadedRows::ResetFromView();
    if (!totalsOn) return;
    APIB.PreTaxAmount = preTax_;
    if (taxableTotal) *taxableTotal = taxable_;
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
    if (!QueueRow().empty()) QueueRow()[0].icon = tag.str() == "*" ? 2 : 1;
}

void TradeFormLists::Init(rt::Window& window, cl::WindowManager& manager, rt::Dec<15, 2>& taxableTotal) {
    auto buttons = [&](cl::BrowseClass& list, const char* insert, const char* change, const char* remove) {
        list.SetUpdateControls(insert ? window.number(insert) : 0, change ? window.number(change) : 0,
                               remove ? window.number(remove) : 0);
    };

    orders.Init(window, window.number("?POList"), Relate.PODETAIL, manager);
    orders.FileLoaded = true;
    orders.AddSortOrder(POD.key("KEYPOID"));
    orders.AddRange(POD.POID, APIB.POID);
    orders.SetFilter("(POD:TextFlag=0)");
    orders.AddField(orders.description, 1);
    orders.AddField(orders.notReceived, 2);
    orders.AddField(POD.QtyThisInvoice, 3);
    orders.AddField(POD.PriceThisInvoice, 4);
    orders.AddField(POD.PreTaxThisInvoice, 5);
    orders.AddField(POD.DetailID, 0);
    orders.AddField(POD.ItemID, 0);
    orders.AddField(POD.Description, 0);
    orders.AddField(POD.QtyOrdered, 0);
    orders.AddField(POD.QtyInvoiced, 0);
    orders.AskProcedure = kReconcileLine;
    buttons(orders, nullptr, "?ChangePO", nullptr);

    lines.taxableTotal = &taxableTotal;
    lines.Init(window, window.number("?LineList"), Relate.APDETB, manager);
    lines.FileLoaded = true;
    lines.AddSortOrder(APDB.key("KEYINVOICEID"));
    lines.AddRange(APDB.InvoiceID, APIB.InvoiceID);
    lines.AddField(APDB.AccountDisplay, 1);
    lines.AddField(APDB.Amount, 2);
    lines.AddField(APDB.TaxAmount, 3);
    lines.AddField(APDB.TotalAmount, 4);
    lines.AddField(APDB.DetailID, 0);
    lines.AddField(APDB.Taxable, 0);
    lines.AskProcedure = kLineForm;
    buttons(lines, "?Insert:3", "?Change:3", "?Delete:3");

    InitAttachmentList(attachments, window, "?ImageList", manager, "APInvB", APIB.InvoiceID, kTradeFormTexts.attachmentForm);
    buttons(attachments, nullptr, "?ChangeImage", nullptr);

    notes.Init(window, manager, noteOwner, kTradeFormTexts.noteForm);
}

rt::Decimal TradeFormLists::PurchaseOrderTax() {
    rt::Decimal tax;
    if (APIB.POID == 0) return tax;
    const uint32_t order = APIB.POID;
    POD.CLEAR();
    POD.POID = order;
    ReadRowsWhile(POD, POD.key("KEYPOID"), [&] { return POD.POID == order; }, [&] {
        if (POD.TextFlag == 0) tax += POD.TaxThisInvoice.value();
        return true;
    });
    return tax;
}

void InvoiceNotes::Init(rt::Window& window, cl::WindowManager& manager, rt::Text<20>& owner, int askProcedure) {
    ShadedRows::Init(window, window.number("?NoteList"), Relate.NOTES, manager);
    AddSortOrder(NOTE.key("KEYENTITYID"));
    AddRange(NOTE.FileName, rt::FilterValue("APInvB"));
    AddRange(NOTE.EntityID, owner);
    SetFilter("(NOTE:FileName='APInvB')");
    AddField(tag, 1);
    AddField(NOTE.Date, 2);
    AddField(NOTE.Heading, 3);
    AddField(NOTE.Note, 4);
    AddField(NOTE.RecordID, 0);
    AskProcedure = askProcedure;
    SetUpdateControls(window.number("?Insert"), window.number("?Change"), window.number("?Delete"));
    window.control("?NoteList").list().icons = {"~Checkoff.ico", "~Checkon.ico"};
}

void InvoiceNotes::refresh(int row) {
    ResetQueue();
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
