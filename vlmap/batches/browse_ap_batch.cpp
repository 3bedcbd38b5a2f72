// BrowseAPBatch: the batch list and the invoices of the highlighted batch.

#include "vlmap/batches/browse_ap_batch.h"

#include <string>
#include <vector>

#include "classlib/browse_shading.h"
#include "classlib/relation_manager.h"
#include "runtime/ini.h"
#include "runtime/files.h"
#include "runtime/picture.h"
#include "runtime/store/bind.h"
#include "runtime/store/errors.h"
#include "runtime/text.h"
#include "runtime/window/keys.h"
#include "runtime/window/user_port.h"
#include "suite/data/access.h"
#include "suite/data/globals.h"
#include "suite/data/globals_queues.h"
#include "suite/data/gl_files.h"
#include "suite/data/invoice_files.h"
#include "suite/data/relate.h"
#include "suite/data/system_files.h"
#include "suite/data/vendor_files.h"
#include "suite/misc/viewers.h"
#include "vlmap/batches/batch_files.h"
#include "vlmap/batches/batch_in_use.h"
#include "vlmap/batches/batch_number.h"
#include "vlmap/batches/batch_order.h"
#include "vlmap/batches/entry_values.h"
#include "vlmap/batches/import/batch_io.h"
#include "vlmap/batches/import/invoice_deletion.h"
#include "vlmap/batches/invoice_moves.h"
#include "vlmap/batches/invoice_rows.h"
#include "vlmap/batches/posting_launch.h"
#include "vlmap/batches/update_ap_batch.h"
#include "vlmap/frame/company_record.h"
#include "vlmap/frame/form_list.h"
#include "vlmap/frame/module_browse_window.h"
#include "vlmap/frame/row_reads.h"
#include "vlmap/frame/tag_queue.h"
#include "vlmap/procedures.h"
#include "vlmap/vendors/services.h"

namespace vlmap {

namespace {

using cl::Level;

constexpr const char* kInvoiceCaption = "Invoices in Highlighted Batch";

const rt::WindowDecl kBatchesWindow = [] {
    using enum rt::ControlKind;
    using enum rt::ColumnFlag;
    constexpr rt::ControlFlag Hidden = rt::ControlFlag::Hidden;
    using rt::Align;
    const std::string inv = "?InvoiceGroup";
    return rt::WindowDecl{
        .title = "Accounts Payable Invoices",
        .procedure = "BrowseAPBatch",
        .icon = "Ap.ico",
        .help = "BrowseAPBatch",
        .font = {.name = "Segoe UI", .size = 9},
        .at = {0, 0, 600, 280},
        .controls = {
            {.kind = List, .use = "?BatchList", .at = {4, 4, 160, 200},
             .columns = {{.header = "", .width = 12, .picture = "@s1", .flags = Icon},
                         {.header = "Batch", .width = 30, .align = Align::Right, .picture = "@n_6", .flags = Style},
                         {.header = "", .width = 8, .picture = "@s1", .flags = Style},
                         {.header = "Description", .width = 100, .picture = "@s25", .flags = Style}},
             .alerts = {rt::keys::Space}, .drag = {"Batch"}, .drop = {"List"}},
            {.kind = Button, .use = "?Insert:3", .text = "Insert", .at = {4, 208, 38, 12}},
            {.kind = Button, .use = "?Change:3", .text = "Change", .at = {44, 208, 38, 12}},
            {.kind = Button, .use = "?Delete:3", .text = "Delete", .at = {84, 208, 38, 12}},
            {.kind = Button, .use = "?MOVEUP", .at = {124, 208, 10, 12}, .tip = "Move batch up one",
             .icon = "VSMOVEUP.ICO"},
            {.kind = Button, .use = "?MOVEBEGIN", .at = {134, 208, 10, 12}, .tip = "Move batch to the top",
             .icon = "VSMOVEBG.ICO"},
            {.kind = Button, .use = "?MOVEDOWN", .at = {144, 208, 10, 12}, .tip = "Move batch down one",
             .icon = "VSMOVEDN.ICO"},
            {.kind = Button, .use = "?MOVEEND", .at = {154, 208, 10, 12}, .tip = "Move batch to the bottom",
             .icon = "VSMOVEND.ICO"},
            {.kind = Button, .use = "?DASTAG", .text = "&Tag", .at = {4, 224, 30, 12}},
            {.kind = Button, .use = "?DASTAGALL", .text = "Tag &All", .at = {36, 224, 30, 12}},
            {.kind = Button, .use = "?DASUNTAGALL", .text = "&Untag All", .at = {68, 224, 34, 12}},
            {.kind = Button, .use = "?DASREVTAG", .text = "&Rev tags", .at = {104, 224, 30, 12}},
            {.kind = Button, .use = "?DASSHOWTAG", .text = "Show All", .at = {136, 224, 30, 12},
             .tip = "Show All"},
            {.kind = Button, .use = "?CHANGEDATES", .text = "Change Dates in Tagged Batches",
             .at = {4, 240, 90, 12}, .flags = Hidden},
            {.kind = Button, .use = "?PROOFLIST", .text = "Proof List Tagged Batches", .at = {96, 240, 80, 12}},
            {.kind = Button, .use = "?POST", .text = "&Post Tagged Batches", .at = {178, 240, 80, 12}},
            {.kind = Button, .use = "?PASTEITEMS", .text = "Paste", .at = {0, 0, 1, 1}},
            {.kind = Group, .use = inv, .text = "Invoices Included in Highlighted Batch", .at = {168, 4, 428, 232}},
            {.kind = String, .use = "?LOC:PayDescription", .at = {172, 14, 240, 10}, .picture = "@s50", .parent = inv},
            {.kind = List, .use = "?Browse:2", .at = {172, 26, 420, 178}, .parent = inv,
             .columns = {{.header = "ID", .width = 28, .align = Align::Right, .picture = "@n_6"},
                         {.header = "Name", .width = 70, .picture = "@s20"},
                         {.header = "Invoice #", .width = 60, .picture = "@s30"},
                         {.header = "Description", .width = 80, .picture = "@s50"},
                         {.header = "Ref #", .width = 28, .align = Align::Right, .picture = "@n_6"},
                         {.header = "Type", .width = 14, .picture = "@s1"},
                         {.header = "Date", .width = 36, .align = Align::Right, .picture = "@d1b"},
                         {.header = "Status", .width = 28, .picture = "@s7"},
                         {.header = "Amount", .width = 50, .align = Align::Right, .picture = "@n-15.2"}},
             .groups = {"Vendor"}, .drag = {"List"}},
            {.kind = Button, .use = "?Insert", .text = "&Insert", .at = {172, 208, 40, 12}, .parent = inv},
            {.kind = Button, .use = "?Change", .text = "&Change", .at = {214, 208, 40, 12}, .parent = inv},
            {.kind = Button, .use = "?Delete", .text = "&Delete", .at = {256, 208, 40, 12}, .parent = inv},
            {.kind = Button, .use = "?IMPORT", .text = "Import", .at = {300, 208, 36, 12}, .flags = Hidden,
             .parent = inv},
            {.kind = Button, .use = "?EXPORT", .text = "Export", .at = {338, 208, 36, 12}, .flags = Hidden,
             .parent = inv},
            {.kind = Button, .use = "?SENDTO", .at = {378, 208, 14, 12}, .parent = inv,
             .tip = "Send List Contents To...", .icon = "sendto.ico"},
            {.kind = String, .use = "?Total", .at = {520, 208, 70, 10}, .picture = "@n-15.2b", .parent = inv,
             .under = {"?Browse:2", 9}},
            {.kind = Button, .use = "?COPYSELECTED", .text = "Copy", .at = {0, 0, 1, 1},
             .parent = inv},
            {.kind = Button, .use = "?MOVESELECTED", .text = "Move", .at = {0, 0, 1, 1},
             .parent = inv},
            {.kind = Button, .use = "?MOVEALL", .text = "MoveAll", .at = {0, 0, 1, 1},
             .parent = inv},
            {.kind = Button, .use = "?COPYALL", .text = "CopyAll", .at = {0, 0, 1, 1},
             .parent = inv},
            {.kind = Button, .use = "?TRAINING", .at = {460, 260, 14, 12}, .tip = "Play training video",
             .icon = "training.ico"},
            {.kind = Button, .use = "?Close", .text = "Close", .at = {500, 260, 44, 14}},
            {.kind = Button, .use = "?Help", .text = "Help", .at = {548, 260, 44, 14}},
        }};
}();

bool securedFromUser() { return APB.Secure != 0 && rt::CLIP(APB.UserID.str()) != rt::CLIP(USERID().str()); }

// The invoice form of the entry type, for the invoice list.
void invoiceForm() {
    const std::string type = rt::CLIP(InvoiceEntryType.str());
    RunProcedure(type == "T" ? "UpdateAPInv" : type == "S" ? "UpdateAPSubInvoice" : "UpdateAPRetInvoice");
}

void saveBatch() {
    if (APB.PUT() != 0) rt::MESSAGE(rt::CLIP(rt::ERROR()) + " Saving APBatch");
}

// The batch list: the tag column with its icon, bold batches with invoices,
// every second row shaded.
class BatchList : public cl::BrowseClass {
public:
    void SetQueueRecord() override {
        tag = IsTagged(APB.BatchID) ? "*" : "";
        repeating = APB.Repeating == 1 ? "R" : "";
        BrowseClass::SetQueueRecord();
        APIB1.CLEAR();
        APIB1.BatchNo = BatchNoText(APB.BatchID);
        const bool filled = APIB1.GET(APIB1.key("KEYBATCHNO")) == 0;
        rt::ListRow& row = QueueRow();
        row[0].icon = tag == "*" ? 2 : 1;
        for (std::size_t c = 1; c < row.size(); ++c) row[c].style = filled ? 2 : 1;
    }
    void Fetch(int direction) override {
        BrowseClass::Fetch(direction);
        cl::ShadeRows(List());
    }

    rt::Text<1> tag;
    rt::Text<1> repeating;
};

// The invoice list: the vendor's name and how the invoice was paid.
class InvoiceList : public HeaderSortedBrowse {
public:
    void SetQueueRecord() override {
        APV.VendorID = APIB.VendorID;
        vendorName = Access.APVENDOR.TryFetch(APV.key("KEYVENDORID")) == 0 ? APV.VendorName.str() : "";
        payStatus = APIB.PrePaid == 1 ? "Check*" : APIB.PrePaid == 2 ? "Card*" : "Open";
        BrowseClass::SetQueueRecord();
    }
    void Fetch(int direction) override {
        BrowseClass::Fetch(direction);
        cl::ShadeRows(List());
    }

    rt::Text<20> vendorName;
    rt::Text<7> payStatus;
};

class BatchesWindow : public ModuleBrowseWindow {
public:
    BatchesWindow()
        : ModuleBrowseWindow(kBatchesWindow, {.resize = cl::AppStrategy::Spread, .helpTopic = "html/AP_Invoices.htm",
                                              .autoSizeLists = {"?BatchList"}},
                             invoices_,
                             {.list = "?Browse:2", .file = &Relate.APINVB,
                              .columnFields = {"APIB:VendorID", "", "APIB:InvoiceNo", "APIB:Description",
                                               "APIB:InvoiceID", "APIB:Type", "APIB:InvoiceDate", "",
                                               "APIB:ApprovedAmount"},
                              .sendTo = "?SENDTO",
                              .form = {invoiceForm}}) {
        files.Add(Relate.APBATCH);
        files.Add(Relate.APDETAIL);
        files.Add(Access.CONTROL);
        files.Add(Relate.GLFISCAL);
        files.Add(Access.IMAGES);
        files.Add(Access.NETUSER);
        files.Add(Relate.PRSTATE);
        files.Add(Relate.POSTLOG);
        files.Add(Access.SYSTEMS);
        files.Add(Relate.USERFILE);
        files.Add(Access.USERLOG);
        files.Add(Access.GLTRANS);
        files.Add(Access.PODETAIL);
        files.Add(Access.NOTES);
        files.Add(Access.PODETSER);
        files.Add(Access.APINV);
        files.Add(Access.APVENDOR);
        files.Add(Access.APINVPMB);
        files.Add(Access.POREC);
        files.Add(Access.APDETB);
        files.Add(Access.APDETPMB);
        files.Add(Access.GLAMORT);
        files.Add(Access.PREMPD);
        files.Add(Access.APINVPMT);
        files.Add(Access.GLMASTER);
        files.Add(Access.APINVB);
        files.Add(Access.APIBALIAS);
    }

    Level TakeEvent() override {
        releaseEntryMark();
        if (window.event().code == rt::ev::GainFocus && POSTTYPE == 99) {
            POSTTYPE = 0;
            untagAll();
            Reset(true);
        }
        if (window.event().code == rt::ev::Drop && window.event().control == control("?BatchList")) dropInvoices();
        if (window.event().code == rt::ev::AlertKey && window.event().control == control("?BatchList") &&
            window.keyCode() == rt::keys::Space) {
            tagHighlighted();
            return Level::Notify;
        }
        const Level level = ModuleBrowseWindow::TakeEvent();
        if (window.event().code == rt::ev::Resized && window.event().control == 0) scaleInvoiceColumns();
        if (window.event().code == rt::ev::NewSelection && window.event().control == list()) {
            showPayment();
            window.display();
        }
        return level;
    }

    Level TakeAccepted() override {
        // A click in the tag column tags the batch.
        if (window.event().control == control("?BatchList") && window.keyCode() == rt::keys::MouseLeft &&
            window.mouse().column == 1 && window.mouse().row > 0) {
            tagHighlighted();
            return Level::Notify;
        }
        return ModuleBrowseWindow::TakeAccepted();
    }

    Level TakeCloseEvent() override {
        if (window.event().code == rt::ev::CloseWindow || window.event().code == rt::ev::CloseDown) clearTaggedInUse();
        return ModuleBrowseWindow::TakeCloseEvent();
    }

    Level Kill() override {
        const Level killed = ModuleBrowseWindow::Kill();
        REPORTFILTER = "";
        TAGQUE.free();
        return killed;
    }

    // The total, the security of the highlighted batch and the prepaid
    // line follow the lists whenever the window shows them again.
    void Reset(bool force) override {
        ModuleBrowseWindow::Reset(force);
        if (!Opened()) return;
        showBatchSecurity();
        showTotal();
        showPayment();
        window.display();
    }

protected:
    Level SetUp() override {
        rt::BIND("TagFilterMode", tagFilter_);
        rt::BIND("TaggedBatches", tagged_);
        BatchFileBackup();
        CTRL.SET();
        CTRL.NEXT();
        ReadCompanyRecord({}, OnNoCompany::Keep);
        setUpBatchList();
        setUpInvoiceList();
        window.bind("?LOC:PayDescription", payDescription_);
        window.bind("?Total", total_);
        return Level::Benign;
    }

    void WindowOpened() override {
        rt::SETCURSOR("wait");
        BatchFileRepair();
        rt::SETCURSOR();
        rt::ListBox& rows = window.control("?BatchList").list();
        rows.icons = {"~checkoff.ico", "~checkon.ico"};
        rows.styles[1] = {.name = "Segoe UI", .size = 9, .style = rt::WindowFont::kRegular};
        rows.styles[2] = {.name = "Segoe UI", .size = 9, .style = rt::WindowFont::kBold};
        for (const char* use : {"?IMPORT", "?EXPORT", "?CHANGEDATES"}) window.control(use).hidden = false;
        // The invoices widen with the window; their columns follow (below).
        for (const char* use : {"?InvoiceGroup", "?Browse:2"})
            resizer.SetStrategy(control(use), {.y = cl::ResizePos::Spread, .width = cl::ResizeSize::Stretch});
        invoices_.Popup.AddItemMimic("Move", control("?MOVESELECTED"), "Move Highlighted\tDrag+Drop");
        invoices_.Popup.AddItemMimic("MoveAll", control("?MOVEALL"), "Move All\tDrag+Shift+Drop");
        invoices_.Popup.AddItemMimic("Copy", control("?COPYSELECTED"), "Copy Highlighted\tDrag+Ctrl+Drop");
        invoices_.Popup.AddItemMimic("CopyAll", control("?COPYALL"), "Copy All\tDrag+Ctrl+Shift+Drop");
        batches_.Popup.AddItemMimic("Paste", control("?PASTEITEMS"), "Paste");
        readShowFlags();
        REPORTFILTER = "Invoice Entry";
        RememberedSubJobID = "";
        RememberedTradeJobID = "";
        RememberedTradeJobName = "";
        TAGQUE.free();
        tagged_ = TaggedList();
        toolbar.AddTarget({.list = control("?BatchList"), .insert = control("?Insert:3"),
                           .change = control("?Change:3"), .remove = control("?Delete:3")});
        toolbar.AddTarget({.list = list(), .insert = control("?Insert"), .change = control("?Change"),
                           .remove = control("?Delete")});
    }

    void Ready() override {
        batches_.ResetSort(true);
        // The window opens at its full height only for a list of more than
        // 15 batches.
        if (OPENMAX() == 1 && batches_.Records() <= 15) {
            window.setSize(window.width(), kBatchesWindow.at.height);
            resizer.Resize();
        }
        window.select(control("?BatchList"));
        invoiceListWidth_ = window.control(list()).width();
    }

    std::vector<OnAccepted> Accepted() override {
        return {{"?Insert", [this] { return startEntry(true); }, Needs::Change},
                {"?Change", [this] { return startEntry(false); }, Needs::Change},
                {"?Delete", [this] { return confirmInvoiceDelete(); }, Needs::Change},
                {"?Insert:3", Needs::Change},
                {"?Change:3", Needs::Change},
                {"?Delete:3", [this] { return confirmBatchDelete(); }, Needs::Change},
                {"?IMPORT", [this] { importInvoices(); }, Needs::Change},
                {"?EXPORT", [this] { return exportInvoices(); }},
                {"?SENDTO", [this] { sendInvoices(); }},
                {"?DASTAG", [this] { tagHighlighted(); }},
                {"?DASTAGALL", [this] { tagAll(); }},
                {"?DASUNTAGALL", [this] { untagAll(); }},
                {"?DASREVTAG", [this] { reverseTags(); }},
                {"?DASSHOWTAG", [this] { cycleTagFilter(); }},
                {"?CHANGEDATES", [this] { changeDates(); }, Needs::Change},
                {"?PROOFLIST", [this] { proofList(); }},
                {"?POST", [this] { post(); }, Needs::Change},
                {"?MOVEUP", [this] { reorder(BatchMove::UpOne); }, Needs::Change},
                {"?MOVEBEGIN", [this] { reorder(BatchMove::ToTop); }, Needs::Change},
                {"?MOVEDOWN", [this] { reorder(BatchMove::DownOne); }, Needs::Change},
                {"?MOVEEND", [this] { reorder(BatchMove::ToBottom); }, Needs::Change},
                {"?MOVESELECTED", [this] { pend(InvoiceAction::Move, false); }, Needs::Change},
                {"?MOVEALL", [this] { pend(InvoiceAction::Move, true); }, Needs::Change},
                {"?COPYSELECTED", [this] { pend(InvoiceAction::Copy, false); }, Needs::Change},
                {"?COPYALL", [this] { pend(InvoiceAction::Copy, true); }, Needs::Change},
                {"?PASTEITEMS", [this] { paste(); }, Needs::Change},
                {"?TRAINING", [this] { playTraining(); }},
                {"?Help", [this] { pressHelp(); }},
                {"?Close", [this] { closeBrowse(); }}};
    }

private:
    void setUpBatchList() {
        DeclareList(batches_,
                    {.list = "?BatchList",
                     .file = &Relate.APBATCH,
                     .key = APB.key("KeySortID"),
                     .filters = {"TagFilterMode = 0 OR (TagFilterMode = 1 AND INSTRING(',' & APB:BatchID & ',', "
                                 "TaggedBatches, 1, 1) > 0) OR (TagFilterMode = 2 AND INSTRING(',' & APB:BatchID & "
                                 "',', TaggedBatches, 1, 1) = 0)"},
                     .resets = {ListResetOn(tagFilter_)},
                     .fields = {{batches_.tag, 1},
                                {APB.BatchID, 2},
                                {batches_.repeating, 3},
                                {APB.Description, 4},
                                {APB.Proofed, 0},
                                {APB.Repeating, 0},
                                {APB.RememberJobID, 0},
                                {APB.DefaultPayType, 0},
                                {APB.Secure, 0},
                                {APB.UserID, 0},
                                {APB.DefaultInvoiceType, 0},
                                {APB.SortID, 0},
                                {APB.InUseBy, 0}},
                     .form = declareForm({UpdateAPBatch}),
                     .buttons = {"?Insert:3", "?Change:3", "?Delete:3"},
                     .fileLoaded = true},
                    window, *this);
    }

    void setUpInvoiceList() {
        invoices_.FileLoaded = true;
        invoices_.SetUpdateControls(control("?Insert"), control("?Change"), control("?Delete"));
        invoices_.AddSortOrder(APIB.key("KEYBATCHNO"));
        invoices_.AddRange(Relate.APBATCH);
        invoices_.AddField(APIB.VendorID, 1);
        invoices_.AddField(invoices_.vendorName, 2);
        invoices_.AddField(APIB.InvoiceNo, 3);
        invoices_.AddField(APIB.Description, 4);
        invoices_.AddField(APIB.InvoiceID, 5);
        invoices_.AddField(APIB.Type, 6);
        invoices_.AddField(APIB.InvoiceDate, 7);
        invoices_.AddField(invoices_.payStatus, 8);
        invoices_.AddField(APIB.ApprovedAmount, 9);
        invoices_.AddField(APIB.BatchNo, 0);
        invoices_.AddField(APIB.UPBInvoiceID, 0);
        invoices_.AddField(APIB.PrePaid, 0);
        invoices_.AddField(APIB.CheckNo, 0);
        invoices_.AddField(APIB.CheckingAccount, 0);
    }

    void readShowFlags() {
        const VendorShowFlags flags = ReadAPVendors();
        if (VendorNameList.empty()) VendorNameList.FillWhenEmpty(flags);
    }

    // ---- what follows the lists -------------------------------------------

    void showBatchSecurity() {
        if (batches_.Records() > 0) batches_.UpdateViewRecord();
        rt::Control& group = window.control("?InvoiceGroup");
        const bool secured = batches_.Records() > 0 && securedFromUser();
        if (secured) {
            group.text = std::string(APB.Secure == 2 ? "Invoices in Highlighted Batch can only be viewed by user "
                                                     : "Invoices in Highlighted Batch can only be modified by user ") +
                         rt::CLIP(APB.UserID.str());
            window.control(list()).hidden = APB.Secure == 2;
        } else {
            group.text = kInvoiceCaption;
            window.control(list()).hidden = false;
        }
        group.disabled = secured;
        window.control("?Change:3").disabled = secured;
        window.control("?Delete:3").disabled = secured;
    }

    void showTotal() {
        rt::Decimal sum;
        if (batches_.Records() > 0) {
            const std::string number = BatchNoText(APB.BatchID);
            APIB1.CLEAR();
            APIB1.BatchNo = number;
            ReadRowsWhile(APIB1, APIB1.key("KEYBATCHNO"), [&] { return APIB1.BatchNo == number; }, [&] {
                sum = sum + APIB1.ApprovedAmount.value();
                return true;
            });
        }
        total_ = sum;
    }

    void showPayment() {
        payDescription_ = "";
        if (invoices_.Records() == 0 || invoices_.UpdateViewRecord() != Level::Benign) return;
        if (APIB.PrePaid == 1) {
            payDescription_ = "* Prepaid, Check #" + rt::CLIP(APIB.CheckNo.str()) + ", Account " +
                              rt::CLIP(APIB.CheckingAccount.str());
        } else if (APIB.PrePaid == 2) {
            GLM.Account = APIB.CheckingAccount.str();
            const std::string name = Access.GLMASTER.TryFetch(GLM.key("KEYACCOUNT")) == 0
                                         ? std::string(rt::cutChars(GLM.Description.str(), 40))
                                         : "";
            payDescription_ = "* Prepaid, Credit Card Account (" + rt::CLIP(APIB.CheckingAccount.str()) + ") " + name;
        }
    }

    // Each invoice column keeps its share of the list's width: scaled by the
    // list's new width over the width before the change, to whole units.
    void scaleInvoiceColumns() {
        rt::Control& invoices = window.control(list());
        const int before = invoiceListWidth_;
        const int now = invoices.width();
        invoiceListWidth_ = now;
        if (before <= 0 || now <= 0 || now == before) return;
        for (rt::ListColumn& column : invoices.list().columns)
            column.width = int((int64_t(column.width) * now + before / 2) / before);
        window.display();
    }

    // ---- in-use mark and tags -------------------------------------------------

    // The batch marked for the invoice form is free again once the form is
    // back.
    void releaseEntryMark() {
        const uint16_t batch = EntryBatchID;
        if (batch == 0) return;
        EntryBatchID = 0;
        APB.BatchID = batch;
        if (APB.GET(APB.key("KeyBatchID")) != 0) return;
        APB.InUseBy = "";
        saveBatch();
    }

    // The highlighted batch read again; false when there is none.
    bool readHighlighted() {
        if (batches_.Records() == 0 || batches_.UpdateViewRecord() != Level::Benign) return false;
        return APB.GET(APB.key("KeyBatchID")) == 0;
    }

    bool ownerMayTag() {
        if (!securedFromUser()) return true;
        rt::MESSAGE("This batch can only be tagged by user " + rt::CLIP(APB.UserID.str()) + ".",
                    "Unable to Tag Batch", rt::Icon::Information);
        return false;
    }

    void tagHighlighted() {
        if (!readHighlighted() || !ownerMayTag()) return;
        toggleTag();
    }

    // TagBatch on the batch in the buffer.
    void toggleTag() {
        const bool tagged = IsTagged(APB.BatchID);
        if (!tagged) {
            const std::string mark = rt::CLIP(APB.InUseBy.str());
            if (!mark.empty() && mark != rt::CLIP(USERID().str())) {
                if (OtherUserSignedOn(mark) && !ProceedWithBatchInUse(mark)) return;
                APB.InUseBy = USERID();
                saveBatch();
            }
        } else {
            APB.InUseBy = "";
            saveBatch();
        }
        SetTag(APB.BatchID, !tagged);
        refillBatches();
    }

    // The batches the list shows in its view (all its rows), in list order.
    std::vector<uint16_t> viewBatches() {
        std::vector<uint16_t> ids;
        const uint8_t mode = tagFilter_;
        tagFilter_ = 0;
        APB.SET(APB.key("KeySortID"));
        while (RowRead(APB.NEXT())) ids.push_back(APB.BatchID);
        tagFilter_ = mode;
        return ids;
    }

    void tagAll() {
        rt::SETCURSOR("wait");
        const std::vector<uint16_t> ids = viewBatches();
        // Every batch of the view, listed or not, is looked at for another
        // user's mark.
        for (uint16_t id : ids) {
            APB.BatchID = id;
            if (APB.GET(APB.key("KeyBatchID")) != 0) continue;
            const std::string mark = rt::CLIP(APB.InUseBy.str());
            if (!mark.empty() && mark != rt::CLIP(USERID().str()) && !IsTagged(id)) {
                rt::SETCURSOR();
                rt::MESSAGE("At least one Invoice Batch is currently in use by another user", "Cannot Tag All",
                            rt::Icon::Exclamation);
                return;
            }
        }
        TAGQUE.free();
        for (uint16_t id : ids) {
            APB.BatchID = id;
            if (APB.GET(APB.key("KeyBatchID")) != 0) continue;
            if (securedFromUser()) continue;  // another owner's secured batch stays untagged and unmarked
            APB.InUseBy = USERID();
            saveBatch();
            SetTag(id, true);
        }
        rt::SETCURSOR();
        refillBatches();
    }

    // Tags every batch of the view that was not tagged, except another
    // owner's secured batch; marks nothing.
    void reverseTags() {
        const std::string before = TaggedList();
        TAGQUE.free();
        for (uint16_t id : viewBatches()) {
            if (before.find("," + std::to_string(id) + ",") != std::string::npos) continue;
            APB.BatchID = id;
            if (APB.GET(APB.key("KeyBatchID")) != 0 || securedFromUser()) continue;
            SetTag(id, true);
        }
        refillBatches();
    }

    void clearTaggedInUse() {
        for (std::size_t k = 1; k <= TAGQUE.records(); ++k) {
            if (!TAGQUE.get(k)) break;
            APB.BatchID = uint16_t(TAGQUE.TAGQUE);
            if (APB.GET(APB.key("KeyBatchID")) != 0 || rt::CLIP(APB.InUseBy.str()).empty()) continue;
            APB.InUseBy = "";
            saveBatch();
        }
    }

    void untagAll() {
        clearTaggedInUse();
        TAGQUE.free();
        refillBatches();
    }

    void cycleTagFilter() {
        static const char* const captions[] = {"Show All", "Showing Tagged", "Showing UnTagged"};
        tagFilter_ = uint8_t((tagFilter_ + 1) % 3);
        rt::Control& button = window.control("?DASSHOWTAG");
        button.text = captions[tagFilter_];
        button.tip = captions[tagFilter_];
        refillBatches();
    }

    void refillBatches() {
        tagged_ = TaggedList();
        const uint16_t highlighted = batches_.Records() > 0 && batches_.UpdateViewRecord() == Level::Benign
                                         ? APB.BatchID
                                         : 0;
        APB.BatchID = highlighted;
        if (highlighted != 0 && APB.GET(APB.key("KeyBatchID")) == 0)
            batches_.ResetFromFile();
        else
            batches_.ResetSort(true);
        Reset(true);
    }

    // When nothing is tagged the highlighted batch is; false when the
    // command must end.
    bool implicitTag() {
        if (TAGQUE.records() > 0) return true;
        if (!readHighlighted()) return true;
        if (!ownerMayTag()) return false;
        toggleTag();
        return true;
    }

    // ---- invoice entry ------------------------------------------------------

    Level startEntry(bool insert) {
        if (insert) {
            RememberJobID = APB.RememberJobID;
            RememberPayType = APB.DefaultPayType;
            if (APB.DefaultPayType == 0) RememberedPrePaid = 0;
            if (APB.RememberJobID == 0) {
                RememberedTradeJobID = "";
                RememberedTradeJobName = "";
            }
            RememberedInvoiceDate = 0;
        }
        REPORTFILTER = "Invoice Entry";
        if (!readHighlighted() || APB.BatchID == 0) {
            if (insert) {
                rt::BEEP(rt::Icon::Exclamation);
                rt::MESSAGE("You cannot enter invoices unless a valid batch is created and highlighted.",
                            "Missing Invoice Batch", rt::Icon::Exclamation);
            }
            return Level::Notify;
        }
        if (!IsTagged(APB.BatchID) && OtherUserSignedOn(APB.InUseBy.str()) &&
            !ProceedWithBatchInUse(APB.InUseBy.str()))
            return Level::Notify;
        APB.InUseBy = USERID();
        EntryBatchID = APB.BatchID;
        saveBatch();
        if (!insert) {
            if (invoices_.UpdateViewRecord() != Level::Benign) return Level::Notify;
            InvoiceEntryType = APIB.Type.str();
            return Level::Benign;
        }
        PreselectedInvoiceType = APB.DefaultInvoiceType.str();
        if (GENERIC() != 0) {
            InvoiceEntryType = "T";
        } else {
            RunProcedure("SelectTradeSub");
            if (rt::CLIP(InvoiceEntryType.str()).empty()) return Level::Notify;
        }
        if (rt::CLIP(InvoiceEntryType.str()) == "T") askPurchaseOrder();
        APIB.InvoiceID = 0;
        if (APIB.GET(APIB.key("KEYINVOICEID")) == 0) APIB.DELETE();
        return Level::Benign;
    }

    void askPurchaseOrder() {
        const std::string prompt = rt::CLIP(SYS.POPrompt.str());
        if (prompt == "N") POReconcileMode = 0;
        else if (prompt == "A") POReconcileMode = 1;
        else {
            const int answer = rt::MESSAGE("Is there a Purchase Order associated with this Invoice?",
                                           "Purchase Order?", rt::Icon::Question, "&Yes|&No");
            if (answer == 1) POReconcileMode = 1;
            if (answer == 2) POReconcileMode = 0;
        }
    }

    Level confirmInvoiceDelete() {
        if (invoices_.UpdateViewRecord() != Level::Benign || !readHighlighted()) return Level::Notify;
        if (OtherUserSignedOn(APB.InUseBy.str())) {
            if (!ProceedWithBatchInUse(APB.InUseBy.str())) return Level::Notify;
            APB.InUseBy = "";
            saveBatch();
        }
        // The invoice's own form deletes it, with all that hangs on it.
        InvoiceEntryType = APIB.Type.str();
        return batchio::ConfirmInvoiceDelete() ? Level::Benign : Level::Notify;
    }

    Level confirmBatchDelete() {
        if (!readHighlighted()) return Level::Notify;
        const batchio::BatchDeletion answer = batchio::DeleteBatch();
        if (answer == batchio::BatchDeletion::InvoicesAndBatch) return Level::Benign;
        if (answer == batchio::BatchDeletion::InvoicesOnly) Reset(true);
        return Level::Notify;
    }

    // ---- tagged-batch commands --------------------------------------------

    void changeDates() {
        if (!implicitTag()) return;
        RunProcedure("DateChangeLimits");
        Reset(true);
    }

    void proofList() {
        if (!implicitTag()) return;
        RunProcedure("BrowseAPProofLimits");
        window.display();
    }

    void post() {
        if (!MayPostInvoices() || !implicitTag()) return;
        if (PostTaggedBatches()) {
            Reset(true);
            window.post(rt::ev::Accepted, control("?DASUNTAGALL"));
        }
    }

    // ---- order, moves, import and export -------------------------------------

    void reorder(BatchMove move) {
        if (!readHighlighted()) return;
        BatchReorderSwap(move);
        batches_.ResetFromFile();
        window.select(control("?BatchList"));
        Reset(true);
    }

    void pend(InvoiceAction action, bool all) {
        pending_ = action;
        pendingList_ = all ? listedInvoices() : highlightedInvoice();
        havePending_ = true;
    }

    std::vector<uint32_t> highlightedInvoice() {
        if (invoices_.Records() == 0 || invoices_.UpdateViewRecord() != Level::Benign) return {};
        return {APIB.InvoiceID};
    }

    std::vector<uint32_t> listedInvoices() {
        std::vector<uint32_t> ids;
        for (int row = 1; row <= invoices_.Records(); ++row)
            if (invoices_.UpdateViewRecord(row) == Level::Benign) ids.push_back(APIB.InvoiceID);
        return ids;
    }

    // "Paste" with nothing pending does nothing.
    void paste() {
        if (!havePending_ || !readHighlighted()) return;
        moveTo(pending_, pendingList_);
    }

    // Invoices dragged from the invoice list onto another batch of the list.
    void dropInvoices() {
        if (window.dragId() != "List") return;
        const int row = window.mouse().row;
        const uint16_t from = APB.BatchID;
        const int state = window.keyState();
        const InvoiceAction action = (state & rt::keys::Ctrl) ? InvoiceAction::Copy : InvoiceAction::Move;
        const std::vector<uint32_t> ids = (state & rt::keys::Shift) ? listedInvoices() : highlightedInvoice();
        havePending_ = false;
        if (row < 1 || batches_.UpdateViewRecord(row) != Level::Benign || APB.BatchID == from) return;
        if (APB.GET(APB.key("KeyBatchID")) != 0) return;
        moveTo(action, ids);
    }

    void moveTo(InvoiceAction action, const std::vector<uint32_t>& ids) {
        havePending_ = false;
        if (!BatchTakesInvoices()) return;
        MoveInvoicesToBatch(action, ids, APB.BatchID);
        pendingList_.clear();
        untagAll();
    }

    void importInvoices() {
        if (!readHighlighted()) return;
        ImportAPInv();
        Reset(true);
    }

    Level exportInvoices() {
        if (invoices_.Records() == 0) {
            rt::MESSAGE("The selected batch is empty, no export is possible.", "Empty Batch", rt::Icon::Exclamation);
            return Level::Notify;
        }
        if (readHighlighted()) ExportAPInv();
        window.display();
        return Level::Benign;
    }

    void sendInvoices() {
        readHighlighted();
        sendList("Unposted AP Invoices in Batch (" + std::to_string(APB.BatchID) + ") " + APB.Description.padded());
    }

    void playTraining() {
        std::string topic = "APTrEnt";
        if (GENERIC() == 0) {
            const int answer = rt::MESSAGE("Would you like to play the training video for |Trade Invoice entry or "
                                           "Subcontract Invoice entry?",
                                           "Select Training Video", rt::Icon::Question, "&Trade|&Subcontract|&Cancel");
            if (answer == 3) return;
            if (answer == 2) topic = "APSubEnt";
        }
        PLAYTRAINING(topic);
    }

    rt::BindScope binds_;
    BatchList batches_;
    InvoiceList invoices_;
    uint8_t tagFilter_ = 0;
    std::string tagged_ = ",";
    rt::Text<50> payDescription_;
    rt::Dec<15, 2> total_;
    int invoiceListWidth_ = 0;
    InvoiceAction pending_ = InvoiceAction::Move;
    std::vector<uint32_t> pendingList_;
    bool havePending_ = false;
};

}  // namespace

}  // namespace vlmap

void BrowseAPBatch() { GLOBALRESPONSE = static_cast<uint8_t>(vlmap::BatchesWindow().Run()); }
