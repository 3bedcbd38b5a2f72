// The vendor form's lists: what each shows, in which order, and the values
// worked out for its rows.

#include "vlmap/vendors/vendor_form_lists.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>
#include <utility>

#include "classlib/browse_shading.h"
#include "classlib/requests.h"
#include "runtime/store/bind.h"
#include "runtime/window/window.h"
#include "suite/data/globals_queues.h"
#include "suite/data/invoice_files.h"
#include "suite/data/po_files.h"
#include "suite/data/relate.h"
#include "suite/data/vendor_files.h"
#include "suite/misc/record_forms.h"
#include "vlmap/frame/form_list.h"
#include "vlmap/frame/module_window.h"
#include "vlmap/vendors/update_remit_to.h"
#include "vlmap/vendors/vendor_attachments.h"

namespace vlmap {

namespace {

constexpr const char* kOpenFilter =
    "((API1:PayStatusFlag='O' OR API1:PayStatusFlag='R') AND (InvoiceJobLimit='' OR API1:JobID=InvoiceJobLimit))";
constexpr const char* kPaidFilter = "(API1:PayStatusFlag='P' AND (InvoiceJobLimit='' OR API1:JobID=InvoiceJobLimit))";
constexpr const char* kAllFilter = "(InvoiceJobLimit='' OR API1:JobID=InvoiceJobLimit)";

constexpr int kInvoiceIconColumn = 1;

std::string clipped(std::string_view text) {
    std::size_t end = text.find_last_not_of(' ');
    return std::string(end == std::string_view::npos ? std::string_view() : text.substr(0, end + 1));
}

bool tagged(uint32_t note) {
    TAGQUE2.TAGQUE2 = note;
    return TAGQUE2.get({rt::ascending<&TAGQUE2Row::TAGQUE2>});
}

// The value `field` had when row `row` of `list` was read.
template <class T>
T kept(const cl::BrowseClass& list, int row, const T& field) {
    T value{};
    list.RowValue(row, field, value);
    return value;
}

// The update form of `list`, whose new row starts from the list's record
// primed.
ListForm primedForm(void (*procedure)(), cl::BrowseClass& list) {
    return {procedure, [&list](int request) {
                if (request == cl::InsertRecord) list.PrimeRecord();
                return true;
            }};
}

}  // namespace

InvoiceIcon invoiceIcon(uint8_t hold, const std::string& payStatus, uint32_t invoiceID, uint32_t voidLink) {
    if (hold == 1 && payStatus == "O") return kHeldIcon;
    if (voidLink == 0) return kNoInvoiceIcon;
    return voidLink > invoiceID ? kVoidedIcon : kVoiderIcon;
}

// Rows read forward into an empty list (a list read afresh, a loaded list
// read whole) each take the row after the last: each is shaded for that row
// as it is built, and no row moves after. Any other fetch may move the rows
// before it, so the whole list is shaded again after it.
void ShadedList::Fetch(int direction) {
    appending_ = direction == cl::FillForward && List().rowCount() == 0;
    try {
        HeaderSortedBrowse::Fetch(direction);
    } catch (...) {
        appending_ = false;
        throw;
    }
    if (!std::exchange(appending_, false)) cl::ShadeRows(List());
}

void ShadedList::SetQueueRecord() {
    HeaderSortedBrowse::SetQueueRecord();
    cl::ShadeRow(QueueRow(), appending_ ? List().rowCount() + 1 : CurrentChoice());
}

bool VendorInvoiceList::ResetSort(bool force) {
    const int tab = Window().control("?Sheet2").choice;
    return SetSort(tab == 2 ? 1 : tab == 3 ? 2 : 3, force);
}

// The list and its totals are read in one pass over the view.
void VendorInvoiceList::ResetFromView() {
    for (rt::Decimal& sum : sums_) sum = rt::Decimal();
    loading_ = true;
    try {
        ShadedList::ResetFromView();
    } catch (...) {
        loading_ = false;
        throw;
    }
    loading_ = false;
    totals.invoiced = sums_[0];
    totals.paid = sums_[1];
    totals.remaining = sums_[2];
}

void VendorInvoiceList::SetQueueRecord() {
    const rt::Decimal retention = API1.RetentionBillingsApplied;
    net = API1.ApprovedAmount.value() - retention;
    open = API1.ApprovedAmount.value() - API1.Payments.value() - API1.DiscountTaken.value() - retention;
    ShadedList::SetQueueRecord();
    rt::ListRow& row = QueueRow();
    if (row.size() >= kInvoiceIconColumn)
        row[kInvoiceIconColumn - 1].icon =
            invoiceIcon(API1.HoldPayment, API1.PayStatusFlag.str(), API1.InvoiceID, API1.VoidInvoiceID);
    if (loading_) {
        sums_[0] += net.value();
        sums_[1] += API1.Payments.value();
        sums_[2] += open.value();
    }
}

std::vector<InvoiceRow> VendorInvoiceList::rows() {
    std::vector<InvoiceRow> all(static_cast<std::size_t>(Records()));
    for (int row = 1; row <= int(all.size()); ++row) {
        InvoiceRow& r = all[std::size_t(row) - 1];
        r.invoiceNo = kept(*this, row, API1.InvoiceNo).str();
        r.description = kept(*this, row, API1.Description).str();
        r.checkNo = kept(*this, row, API1.CheckNo).str();
        r.invoiceDate = kept(*this, row, API1.InvoiceDate);
        r.paidDate = kept(*this, row, API1.PaidDate);
        r.amount = kept(*this, row, API1.ApprovedAmount);
        r.paid = kept(*this, row, API1.Payments);
        r.remaining = kept(*this, row, open);
    }
    return all;
}

void VendorPurchaseOrderList::SetQueueRecord() {
    remaining = POM.POAmount.value() - POM.AmountReconciled.value();
    ShadedList::SetQueueRecord();
}

std::vector<PurchaseOrderRow> VendorPurchaseOrderList::rows() {
    std::vector<PurchaseOrderRow> all(static_cast<std::size_t>(Records()));
    for (int row = 1; row <= int(all.size()); ++row) {
        PurchaseOrderRow& r = all[std::size_t(row) - 1];
        r.poNumber = kept(*this, row, POM.PONumber).str();
        r.job = kept(*this, row, POM.DefaultJob).str();
        r.issueDate = kept(*this, row, POM.IssueDate);
        r.original = kept(*this, row, POM.POAmount);
        r.reconciled = kept(*this, row, POM.AmountReconciled);
        r.remaining = kept(*this, row, remaining);
    }
    return all;
}

void ContactList::SetQueueRecord() {
    std::string name = clipped(CON.FirstName.str()) + " ";
    if (!clipped(CON.MiddleInitial.str()).empty()) name += CON.MiddleInitial.str() + ". ";
    fullName = name + CON.LastName.str();
    HeaderSortedBrowse::SetQueueRecord();
}

void RemitToList::SetQueueRecord() {
    const std::string chosen = clipped(APV.DefaultRemitTo.str());
    defaultTag = !chosen.empty() && std::strtoull(chosen.c_str(), nullptr, 10) == ARS.RecordID ? 1 : 0;
    ShadedList::SetQueueRecord();
    if (!QueueRow().empty()) QueueRow()[0].icon = defaultTag == 1 ? 1 : 2;
}

void NoteList::SetQueueRecord() {
    tag = tagged(NOTE.RecordID) ? "*" : "";
    ShadedList::SetQueueRecord();
    rt::ListRow& row = QueueRow();
    if (row.size() < 2) return;
    row[0].icon = tag.str() == "*" ? 2 : 1;
    row[1].icon = NOTE.RemindType != 0 ? 3 : 4;
}

void VendorFormLists::Init(rt::Window& window, ModuleWindow& form, rt::Text<10>& jobLimit) {
    rt::BIND("InvoiceJobLimit", jobLimit);
    rt::BIND("LocalInvAmount", invoices.net);
    rt::BIND("BrowseOpenAmount", invoices.open);
    rt::BIND("LocalContactName", contacts.fullName);
    rt::BIND("TagStr", notes.tag);
    rt::BIND("NOTE:Date", NOTE.Date);
    rt::BIND("RemitDefaultTag", remitTo.defaultTag);
    rt::BIND("LOC:RemainingPOAmount", orders.remaining);

    // A view hides the buttons. The toolbar acts on each list but the
    // invoices' with them.
    toolbarTargets_.clear();
    auto declare = [&](cl::BrowseClass& list, const FormList& decl) {
        DeclareList(list, decl, window, form);
        if (&list == &invoices) return;
        auto number = [&window](const char* use) { return use ? window.number(use) : 0; };
        toolbarTargets_.push_back({.list = list.ListControl(),
                                   .insert = number(decl.buttons[0]),
                                   .change = number(decl.buttons[1]),
                                   .remove = number(decl.buttons[2])});
    };

    declare(phones, {.list = "?List:2",
                     .file = &Relate.PHONE,
                     .key = PHO.key("KEYVENDORID"),
                     .range = {ListRange(PHO.VendorID, APV.VendorID)},
                     .fields = {{PHO.Type, 1}, {PHO.Number, 2}, {PHO.RecordID, 0}},
                     .form = form.declareForm(primedForm(UPDATEPHONE, phones)),
                     .buttons = {"?Insert:2", "?Change:2", "?Delete:2"}});

    declare(contacts, {.list = "?List",
                       .file = &Relate.CONTACT,
                       .key = CON.key("KEYVENDORID"),
                       .orders = {"CON:LastName"},
                       .range = {ListRange(CON.VendorID, APV.VendorID)},
                       .fields = {{contacts.fullName, 1},
                                  {CON.Phone, 2},
                                  {CON.FirstName, 0},
                                  {CON.LastName, 0},
                                  {CON.MiddleInitial, 0},
                                  {CON.ContactID, 0}},
                       .form = form.declareForm(primedForm(UPDATECONTACT, contacts)),
                       .buttons = {"?Insert", "?Change", "?Delete"}});

    declare(history, {.list = "?List:6",
                      .file = &Relate.APHIST,
                      .key = APH.key("KEYVENDORID"),
                      .orders = {"-APH:Year"},
                      .range = {ListRange(APH.VendorID, APV.VendorID)},
                      .fields = {{APH.Year, 1}, {APH.Amount, 2}, {APH.RecordID, 0}},
                      .buttons = {"?Insert:7", "?Change:7", "?Delete:7"}});
    historyEditor_.AddEditor(year_, 1);
    historyEditor_.AddEditor(amount_, 2);
    historyEditor_.DeleteAction = cl::EipDelete::Always;  // the form asks first
    history.SetEditManager(historyEditor_);

    declare(expirations, {.list = "?List:3",
                          .file = &Relate.EXPIRE,
                          .key = EXP.key("KEYVENDORID"),
                          .range = {ListRange(EXP.VendorID, APV.VendorID)},
                          .fields = {{EXP.Document, 1},
                                     {EXP.Carrier, 2},
                                     {EXP.PolicyNumber, 3},
                                     {EXP.EffectiveDate, 4},
                                     {EXP.ExpireDate, 5},
                                     {EXP.Coverage, 6},
                                     {EXP.Surcharge, 7},
                                     {EXP.ExpireID, 0}},
                          .form = form.declareForm(primedForm(UPDATEEXPIRE, expirations)),
                          .buttons = {"?Insert:3", "?Change:3", "?Delete:3"}});

    declare(invoices, {.list = "?Browse:2",
                       .file = &Relate.APINVALIAS,
                       .key = API1.key("KEYVENDORID"),
                       .orders = {"-API1:InvoiceDate"},
                       .range = {ListRange(API1.VendorID, APV.VendorID)},
                       .filters = {kOpenFilter, kPaidFilter, kAllFilter},
                       .resets = {ListResetOn(jobLimit)},
                       .fields = {{API1.HoldPayment, kInvoiceIconColumn},
                                  {API1.InvoiceNo, 2},
                                  {API1.Description, 3},
                                  {API1.InvoiceDate, 4},
                                  {API1.ApprovedAmount, 5},
                                  {API1.Type, 6},
                                  {API1.PayStatusFlag, 7},
                                  {API1.PaidDate, 8},
                                  {API1.CheckNo, 9},
                                  {API1.Payments, 10},
                                  {invoices.open, 11},
                                  {API1.InvoiceID, 0},
                                  {API1.VoidInvoiceID, 0},
                                  {API1.DiscountTaken, 0},
                                  {API1.RetentionBillingsApplied, 0},
                                  {API1.PendingPayments, 0},
                                  {API1.Posted, 0},
                                  {API1.JobID, 0}},
                       .icons = {"~redlist.ico", "~void.ico", "~voider.ico"},
                       .fileLoaded = true});
    invoices.QuickScan = true;

    declare(orders, {.list = "?POList",
                     .file = &Relate.POMASTER,
                     .key = POM.key("KEYVENDORID"),
                     .orders = {"-POM:IssueDate"},
                     .range = {ListRange(POM.VendorID, APV.VendorID)},
                     .fields = {{POM.PONumber, 1},
                                {POM.IssueDate, 2},
                                {POM.DefaultJob, 3},
                                {POM.POAmount, 4},
                                {POM.AmountReconciled, 5},
                                {orders.remaining, 6},
                                {POM.POID, 0}},
                     .fileLoaded = true});

    declare(remitTo, {.list = "?List:5",
                      .file = &Relate.ARSHIPTO,
                      .key = ARS.key("KEYVENDORID"),
                      .range = {ListRange(ARS.VendorID, APV.VendorID)},
                      .fields = {{remitTo.defaultTag, 0},
                                 {ARS.Name, 2},
                                 {ARS.Address1, 3},
                                 {ARS.City, 4},
                                 {ARS.State, 5},
                                 {ARS.Zip, 6},
                                 {ARS.RecordID, 0}},
                      .form = form.declareForm(primedForm(UpdateRemitTo, remitTo)),
                      .buttons = {"?Insert:5", "?Change:5", "?Delete:5"},
                      .icons = {"~FULL.ICO", "~checkoff.ico"}});

    InitAttachmentList(attachments, window, "?ImageList", form, "APVendor", APV.VendorID,
                       form.declareForm({UPDATEIMAGES}));
    attachments.SetUpdateControls(0, window.number("?Change:6"), 0);
    toolbarTargets_.push_back({.list = attachments.ListControl(), .change = window.number("?Change:6")});

    declare(notes, {.list = "?List:4",
                    .file = &Relate.NOTES,
                    .key = NOTE.key("KEYVENDORID"),
                    .range = {ListRange(NOTE.VendorID, APV.VendorID)},
                    .fields = {{notes.tag, 0},
                               {NOTE.Date, 3},
                               {NOTE.Heading, 4},
                               {NOTE.Note, 5},
                               {NOTE.RemindType, 0},
                               {NOTE.RecordID, 0}},
                    .form = form.declareForm(primedForm(UPDATENOTES, notes)),
                    .buttons = {"?Insert:4", "?Change:4", "?Delete:4"},
                    .icons = {"~Checkoff.ico", "~Checkon.ico", "~bell_16.ico", "~checkoff.ico"}});

    // The invoices' and notes' right-click menus send the list as their
    // Send-To buttons do.
    for (auto [list, button] : {std::pair<cl::BrowseClass*, const char*>{&invoices, "?SendTo"}, {&notes, "?SendTo:2"}}) {
        if (list->Popup.GetItems() > 0) list->Popup.AddItem("-");
        list->Popup.AddItemMimic("SendTo", window.number(button), "SendTo");
    }
}

std::vector<HeaderSortedBrowse*> VendorFormLists::sorted() {
    return {&invoices, &contacts, &phones, &expirations, &notes, &remitTo, &orders};
}

void VendorFormLists::InitHeaders(rt::Window& window) {
    const std::vector<std::vector<std::string>> fields{
        {"", "API1:InvoiceNo", "API1:Description", "API1:InvoiceDate", "API1:ApprovedAmount", "API1:Type",
         "API1:PayStatusFlag", "API1:PaidDate", "API1:CheckNo", "API1:Payments", ""},
        {"", "CON:Phone"},  // the full name is worked out: it does not sort
        {"PHO:Type", "PHO:Number"},
        {"EXP:Document", "EXP:Carrier", "EXP:PolicyNumber", "EXP:EffectiveDate", "EXP:ExpireDate", "EXP:Coverage",
         "EXP:Surcharge"},
        {"", "", "NOTE:Date", "NOTE:Heading", "NOTE:Note"},
        {"", "ARS:Name", "ARS:Address1", "ARS:City", "ARS:State", "ARS:Zip"},
        {"POM:PONumber", "POM:IssueDate", "POM:DefaultJob", "POM:POAmount", "POM:AmountReconciled", ""}};
    vlmap::InitHeaders(window, sorted(), fields);
}

bool VendorFormLists::TakeHeaderEvent() { return vlmap::TakeHeaderEvent(sorted()); }

void VendorFormLists::AttachToolbar(cl::ToolbarClass& toolbar) const {
    for (const cl::ToolbarTarget& target : toolbarTargets_) toolbar.AddTarget(target);
}

void VendorFormLists::Kill() { KillHeaders(sorted()); }

void VendorFormLists::refreshNotes(int row) {
    notes.List().column = 2;
    notes.ResetQueue();
    if (notes.Records() > 0) notes.SetChoice(std::min(std::max(row, 1), notes.Records()));
}

void VendorFormLists::ToggleTag() {
    const int row = notes.CurrentChoice();
    if (row < 1 || notes.UpdateViewRecord(row) != cl::Level::Benign) return;
    if (tagged(NOTE.RecordID)) {
        (void)TAGQUE2.remove();
    } else {
        TAGQUE2.TAGQUE2 = NOTE.RecordID;
        TAGQUE2.add({rt::ascending<&TAGQUE2Row::TAGQUE2>});
    }
    notes.RefreshRow(row);
    notes.SetChoice(row);
}

void VendorFormLists::TagAll() {
    const int row = notes.CurrentChoice();
    TAGQUE2.free();
    if (notes.ResetView() == cl::Level::Benign) {
        while (notes.Next() == cl::Level::Benign) {
            TAGQUE2.TAGQUE2 = NOTE.RecordID;
            TAGQUE2.add({rt::ascending<&TAGQUE2Row::TAGQUE2>});
        }
    }
    refreshNotes(row);
}

void VendorFormLists::UntagAll() {
    const int row = notes.CurrentChoice();
    TAGQUE2.free();
    refreshNotes(row);
}

}  // namespace vlmap
