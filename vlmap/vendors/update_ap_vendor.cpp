// UpdateAPVendor: the vendor form. One vendor is added, changed, deleted or
// viewed, with everything hung on it placed on ten tabs.

#include "vlmap/frame/field_binding.h"
#include "vlmap/frame/signed_on_user.h"
#include "vlmap/vendors/update_ap_vendor.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <memory>
#include <string>
#include <utility>
#include <string_view>
#include <tuple>
#include <vector>

#include "classlib/file_drop.h"
#include "classlib/record_copy.h"
#include "classlib/view_manager.h"
#include "kits/auto_entry.h"
#include "runtime/store/bind.h"
#include "runtime/files.h"
#include "runtime/ini.h"
#include "runtime/store/errors.h"
#include "runtime/window/event.h"
#include "runtime/window/user_port.h"
#include "runtime/window/window.h"
#include "classlib/requests.h"
#include "runtime/text.h"
#include "runtime/window/keys.h"
#include "suite/data/access.h"
#include "suite/data/globals.h"
#include "suite/data/globals_queues.h"
#include "suite/data/invoice_files.h"
#include "suite/data/po_files.h"
#include "suite/data/relate.h"
#include "suite/data/system_files.h"
#include "suite/data/user_log.h"
#include "suite/data/vendor_files.h"
#include "suite/misc/attachments.h"
#include "suite/misc/record_forms.h"
#include "vlmap/frame/edit_popup.h"
#include "vlmap/frame/lifecycle.h"
#include "vlmap/frame/module_window.h"
#include "vlmap/frame/update_form.h"
#include "vlmap/frame/sort_header.h"
#include "vlmap/frame/text_case_popup.h"
#include "vlmap/vendors/entry_rows.h"
#include "vlmap/vendors/services.h"
#include "vlmap/vendors/update_ap_vendor_window.h"
#include "vlmap/vendors/update_ap_vendor_wizard.h"
#include "vlmap/vendors/vendor_attachments.h"
#include "vlmap/vendors/vendor_form_actions.h"
#include "vlmap/vendors/vendor_form_lists.h"
#include "vlmap/vendors/vendor_history_search.h"
#include "vlmap/vendors/vendor_numbers.h"
#include "vlmap/vendors/vendor_rows.h"
#include "vlmap/vendors/vendor_save.h"
#include "vlmap/frame/user_settings.h"

namespace vlmap {

namespace {

using cl::Level;

constexpr int kHistoryKey = rt::keys::Ctrl + 0xC0;  // Ctrl+` puts a field back from the vendor saved last

constexpr const char* kPreferredInvoiceTypes[] = {"No Preference", "Trade Invoice", "Subcontract Invoice"};
constexpr const char* kPayTypes[] = {"No Preference", "Open", "Paid by Handwritten Check", "Paid by Credit Card"};

// The fields whose text case the user may choose, in the order they are
// asked for.
constexpr const char* kCasedFields[] = {
    "APV:VendorName",  "APV:Address",    "APV:Address2",      "APV:City",       "APV:Contact",
    "APV:Category",    "APV:DBAName",    "APV:DiscountTerms", "APV:DueTerms",   "APV:WCompCarrier",
    "APV:LiabCarrier", "APV:ExLiabCarrier", "APV:AutoCarrier", "APV:WCompPolicy", "APV:LiabPolicy",
    "APV:ExLiabPolicy", "APV:AutoPolicy", "APV:UD1", "APV:UD2", "APV:UD3", "APV:UD4", "APV:UD5", "APV:UD6",
    "APV:UD7", "APV:UD8", "APV:UD9", "APV:UD10", "APV:UD11", "APV:UD12", "APV:UD13", "APV:UD14", "APV:UD15"};

// The lists whose columns size themselves.
const std::vector<std::string> kAutoSizeLists{"?Browse:2", "?List",     "?List:2", "?List:3", "?List:4",
                                              "?List:5",   "?ImageList", "?List:6", "?POList"};

// The text entries offered to auto entry; the federal ID is kept out of it.
const std::vector<std::string> kAutoEntries{
    "?APV:APAccount",    "?APV:Address",     "?APV:Address2",       "?APV:AutoCarrier",     "?APV:AutoPolicy",
    "?APV:Category",     "?APV:City",        "?APV:Contact",        "?APV:CustomerAccount", "?APV:DBAName",
    "?APV:DefaultAccount", "?APV:DefaultCreditCard", "?APV:DiscountTerms", "?APV:DueTerms", "?APV:Email",
    "?APV:ExLiabCarrier", "?APV:ExLiabPolicy", "?APV:Extension",     "?APV:ExternalID",      "?APV:Fax",
    "?APV:LiabCarrier",  "?APV:LiabPolicy",  "?APV:Phone",          "?APV:SPAccount",       "?APV:State",
    "?APV:UD1",  "?APV:UD2",  "?APV:UD3",  "?APV:UD4",  "?APV:UD5",  "?APV:UD6",  "?APV:UD7",  "?APV:UD8",
    "?APV:UD9",  "?APV:UD10", "?APV:UD11", "?APV:UD12", "?APV:UD13", "?APV:UD14", "?APV:UD15",
    "?APV:VendorName",   "?APV:WCompCarrier", "?APV:WCompPolicy",   "?APV:WebSite",         "?APV:Zip",
    "?USD:U1",  "?USD:U2",  "?USD:U3",  "?USD:U4",  "?USD:U5",  "?USD:U6",  "?USD:U7",  "?USD:U8",
    "?USD:U9",  "?USD:U10", "?USD:U11", "?USD:U12", "?USD:U13", "?USD:U14", "?USD:U15",
    "?InvoiceJobLimit",  "?LOC:POSearchString", "?SearchText"};


std::vector<TextCase::Field> casedFields() {
    std::vector<TextCase::Field> fields;
    for (const char* name : kCasedFields)
        fields.push_back({.use = std::string("?") + name, .name = name, .popup = std::string_view(name) != "APV:Category"});
    return fields;
}

// The controls of a history list's search bar.
struct SearchBar {
    const char* column;
    const char* text;
    const char* date;
    const char* calendar;
    const char* amount;
    const char* nothingFound;
};
constexpr SearchBar kInvoiceBar{"?SearchType",   "?SearchText",   "?SearchDate", "?PopCalendar:SearchDate",
                                "?SearchAmount", "No invoices found within selected search criteria."};
constexpr SearchBar kOrderBar{"?LOC:POSearchType",   "?LOC:POSearchString",
                              "?LOC:POSearchDate",   "?PopCalendar:POSearchDate",
                              "?LOC:POSearchAmount", "No purchase orders found within selected search criteria."};

// What a search bar holds.
struct SearchBarValues {
    rt::Text<20> column;
    rt::Text<20> text;
    rt::Date date = 0;
    rt::Dec<19, 2> amount;
};

constexpr const char* kFormTopic = "html/AP_Vendors.htm#ap_insert_or_change_a_vendor_entry_screen";

constexpr rt::Colour kRed = rt::rgb(255, 0, 0);
constexpr rt::Colour kBlack = rt::rgb(0, 0, 0);

class VendorFormWindow : public ModuleWindow {
public:
    VendorFormWindow()
        : ModuleWindow(UpdateAPVendorWindow(), {.enterAsTab = true,
                                                .enterTabExcluded = {"?OK"},
                                                .helpTopic = kFormTopic,
                                                .autoEntry = kAutoEntries,
                                                .autoSizeLists = kAutoSizeLists}) {
        files.Add(Access.APVENDOR);
        files.Add(Access.APHIST);
        files.Add(Access.APINVALIAS);
        files.Add(Access.APVENDORALIAS);
        files.Add(Access.ARDETPRT);
        files.Add(Access.CMMASTER);
        files.Add(Access.DROPLIST);
        files.Add(Access.GLMASTER);
        files.Add(Access.IMAGES);
        files.Add(Access.SYSTEMS);
        files.Add(Access.USERDEF);
        files.Add(Access.USERFILE);
        files.Add(Access.POMASTER);
        files.Add(Access.ARSHIPTO);
        files.Add(Access.NOTES);
        files.Add(Access.USERLOG);
        files.Add(Access.PHONE);
        files.Add(Access.CONTACT);
        files.Add(Access.EXPIRE);
        files.Add(Access.APINV);
        files.Add(Access.ARCUST);
        files.Add(Access.PREMP);
        files.Add(Access.PRDDEP);
        files.Add(Access.JCHEADER);
    }

    // A view only closes; an insert or a change asks the save's questions
    // before the window manager writes the vendor. A failed write of the
    // vendor is told after the save is undone; Retry runs the whole save
    // again.
    Level TakeCompleted() override {
        if (OriginalRequest != cl::InsertRecord && OriginalRequest != cl::ChangeRecord)
            return WindowManager::TakeCompleted();
        for (;;) {
            const VendorSaveAnswer answer = SaveVendor(saveForm());
            if (!answer.proceed) {
                if (answer.wizardStep) wizard_.goBackTo(answer.wizardStep);
                if (!answer.focus.empty()) window.select(control(answer.focus));
                return Level::Notify;
            }
            ended_ = false;
            const Level done = WindowManager::TakeCompleted();
            if (!ended_) EndVendorSave(false);
            if (Access.APVENDOR.LastWriteAnswer() != Level::Retry) return done;
        }
    }

    // The writes beside the vendor are kept only with the vendor; the log
    // names the vendor just saved. A new vendor saved, the next one starts
    // at the first step, on the free numbers.
    void AfterSave(bool written) override {
        EndVendorSave(written);
        ended_ = true;
        if (!written) return;
        state_.depositCopies.clear();
        enteredUnder_.clear();
        const std::string vendor = "(" + std::to_string(APV.VendorID) + ") " + rt::CLIP(APV.VendorName.str());
        if (OriginalRequest == cl::InsertRecord) {
            numbers_.Added(APV.VendorID);
            suite::data::LogUserActivity("AP Vendors", "Added vendor " + vendor);
            wizard_.goBackTo(1);
            window.select(control("?VendorPickList"));
        } else if (atOpen_ && !atOpen_->sameAs(APV)) {
            suite::data::LogUserActivity("AP Vendors", "Changed vendor " + vendor);
        }
    }

    // A vendor that invoices, payments, purchase orders or 1099 history
    // still name stays, with the way to retire it instead.
    Level DeleteAgreed() override {
        return Relate.APVENDOR.Delete(false, "To keep it out of use, clear \"Vendor is Active\" instead.");
    }

    // The tab captions follow what the vendor has behind them.
    void Reset(bool force) override {
        forcedResets_ += force ? 1 : 0;
        if (Opened() && window.inAcceptAll()) return;
        WindowManager::Reset(force);
        emphasise("?Tab:7", ReadVendorRows(POM, APV.VendorID, [] { return false; }) > 0);
        emphasise("?Tab:8", ReadVendorRows(ARS, APV.VendorID, [] { return false; }) > 0);
        emphasise("?Tab:9", hasAttachment());
        emphasise("?Tab:10", ReadVendorRows(NOTE, APV.VendorID, [] { return false; }) > 0);
    }

    // The Send-To buttons only while their list has rows.
    Level TakeEvent() override {
        if (lists_.TakeHeaderEvent()) return Level::Notify;
        const Level handled = ModuleWindow::TakeEvent();
        if (window.find(control("?SendTo"))) {
            window.control("?SendTo").disabled = lists_.invoices.Records() == 0;
            window.control("?SendTo:2").disabled = lists_.notes.Records() == 0;
        }
        return handled;
    }

    Level TakeFieldEvent() override {
        const rt::Event& e = window.event();
        if (textCases_.TakeEvent() || rightClickMenu()) return Level::Notify;
        if (e.code == rt::ev::AlertKey) {
            const int key = window.keyCode();
            if (e.control == control("?CopyFrom") && key == rt::keys::Enter) {
                window.pressKey(rt::keys::Tab);
                return Level::Notify;
            }
        }
        const Level handled = WindowManager::TakeFieldEvent();
        // Enter on the dropped category list moves on, as Tab does.
        if (e.code == rt::ev::DroppedDown && e.control == control("?APV:Category"))
            window.aliasKey(rt::keys::Enter, rt::keys::Tab);
        return handled;
    }

    // A new vendor's defaults and the numbers it may take, the next one
    // chosen. A number drawn with rows under it (an entry that never
    // ended) is passed over: the new vendor starts with none.
    void PrimeFields() override {
        PrimeVendorDefaults();
        WindowManager::PrimeFields();
        while (RowsStandUnder(APV.VendorID) && APV.passAutoNumber() == 0) {
        }
        carry(APV.VendorID);
        const int at = numbers_.Primed(APV.VendorID);
        rt::ListBox& list = window.control("?VendorPickList").list();
        list.rows.clear();
        for (uint32_t number : numbers_.Available()) list.rows.push_back({{std::to_string(number)}});
        list.selected = at + 1;
        if (Opened()) window.select(control("?APV:VendorName"));
    }

    // The right mouse button's edit menu; an alerted key's first event
    // ends here, before the library's handling.
    Level TakeWindowEvent() override {
        const rt::Event& e = window.event();
        if (e.code == rt::ev::PreAlertKey) return Level::Notify;
        if (e.code == rt::ev::Drop && window.dragId() == "~FILE" && shownTab() == 9 && MayChange()) {
            dropped_ = window.droppedFiles();
            press("?InsertImage");
            return Level::Notify;
        }
        if (rightClickMenu()) return Level::Notify;
        return ModuleWindow::TakeWindowEvent();
    }

    Level TakeNewSelection() override {
        if (clickedTagColumn()) {
            lists_.ToggleTag();
            lists_.notes.List().column = 2;
            return Level::Notify;
        }
        const Level handled = WindowManager::TakeNewSelection();
        if (window.event().control == control("?CurrentTab")) acceptDropsOnAttachments();
        if (window.event().control == control("?Sheet2") && lists_.invoices.ResetSort(false)) window.display();
        if (window.event().control == control("?VendorPickList")) takeChosenNumber();
        if (window.event().control == control("?ImageList")) showPreview();
        return handled;
    }

    Level TakeSelected() override {
        if (window.event().control == control("?APV:Category")) REPORTFILTER = "APV Classification";
        return WindowManager::TakeSelected();
    }

    Level Kill() override {
        lists_.Kill();
        const Level killed = ModuleWindow::Kill();
        TAGQUE2.free();
        return killed;
    }

protected:
    Level SetUp() override {
        invoiceSortByDate_ = [] {
            const std::string value = ReadSetting("Velmora.ini", "APInvSortByDate");
            return value.empty() || value == "0" ? uint8_t(0) : uint8_t(1);
        }();
        caption_ = rt::Text<35>(std::to_string(APV.VendorID) + "  " + rt::CLIP(APV.VendorName.str())).str();
        window.title = title();
        BindFields(window, APV);
        window.bind("?DBAVendorName", APV.VendorName);
        bindForm();
        lists_.Init(window, *this, state_.jobLimit);
        InsertAction = cl::InsertMode::PrimeNext;
        std::vector<std::string> vendorFields;
        for (int c = 1; c <= window.lastControl(); ++c)
            if (window.control(c).useName().starts_with("?APV:")) vendorFields.push_back(window.control(c).useName());
        if (PrimeForm(*this, window, {.file = &Access.APVENDOR, .historyKey = kHistoryKey, .historyFields = vendorFields}) !=
            Level::Benign)
            return Level::Notify;
        if (OriginalRequest == cl::ChangeRecord) {
            holdAtOpen_ = APV.HoldPayment;
            atOpen_ = std::make_unique<cl::RecordCopy>(APV);
            atOpen_->takeFrom(APV);
            atOpenRecord_ = APV;
        }
        return Level::Benign;
    }

    void WindowOpened() override {
        autoEntry().registerEntry(Procedure(), "APV:FederalID", kits::Entry::Secret);
        window.minWidth = window.width();
        window.minHeight = window.height();
        setUpResizer();
        swapUserDefinedLabels();
        category_.UpdateNumber = declareForm({UPDATEDROPLIST});
        categoryView_.Init(Relate.DROPLIST);
        categoryView_.SetFilter("DPL:FieldName='APV Classification'");
        category_.Init(*this, control("?APV:Category"), categoryView_);
        category_.AddColumn(DPL.Value);
        category_.AddField(DPL.Value, APV.Category);
        for (int key : {rt::keys::MouseRight, rt::keys::Insert, rt::keys::F3}) window.alert(key);
        window.control("?CopyFrom").alert(rt::keys::Enter);
        lists_.InitHeaders(window);
        lists_.AttachToolbar(toolbar);
        const rt::Control& image = window.control("?Image");
        GLO.IMAGEX = image.x;
        GLO.IMAGEY = image.y;
        GLO.IMAGEWIDTH = image.width();
        GLO.IMAGEHEIGHT = image.height();
    }

    void Ready() override {
        readUserDefinedLabels();
        applyTabRights();
        wizard_.takeTitles();
        wizard_.setMode(ReadSetting("VYSetup.ini", "APVendorEntryWizard") == "1");
        window.control("?CurrentTab").choice = 1;
        window.control("?APV:HoldPayment").fg = APV.HoldPayment == 1 ? kRed : kNoColourChange();
        state_.coPayeeName = "";
        window.control("?CopyFrom").hidden = OriginalRequest != cl::InsertRecord;
        if (OriginalRequest != cl::InsertRecord) {
            if (!rt::CLIP(APV.DefaultRemitTo.str()).empty()) state_.remitOption = 1;
            if (APV.CoPayeeVendorID != 0) {
                APVA.VendorID = APV.CoPayeeVendorID;
                if (APVA.GET(APVA.key("KEYVENDORID")) == 0)
                    state_.coPayeeName = rt::cutChars(APVA.VendorName.str(), 40);
            }
        }
        invoiceSearch_.column = "Invoice #";
        invoiceType_ = APV.DefaultInvoiceType < 3 ? kPreferredInvoiceTypes[APV.DefaultInvoiceType] : "";
        payType_ = APV.DefaultPayType < 4 ? kPayTypes[APV.DefaultPayType] : "";
        window.dropIds.clear();
        showCutoffs();
        textCases_.Apply();
        applyJobCostLayout();
        emphasiseInvoiceTabs();
        showVendorNumbers();
        window.select(control("?APV:VendorName"));
        TAGQUE2.free();
        window.display();
    }

    // The account, co-payee and job lookups are the actions'. The calendars
    // take what the form shows first and read the lists again after; a
    // search date chosen searches. The vendor's own dates are chosen only
    // where the vendor may change; the search dates also in a view.
    std::vector<Lookup> Lookups() override {
        const std::tuple<const char*, const char*, rt::Date*, Needs> calendars[] = {
            {"?APV:WCompExpire", "?PopCalendar", &APV.WCompExpire, Needs::Change},
            {"?APV:LiabExpire", "?PopCalendar:2", &APV.LiabExpire, Needs::Change},
            {"?APV:ExLiabExpire", "?PopCalendar:3", &APV.ExLiabExpire, Needs::Change},
            {"?APV:AutoExpire", "?PopCalendar:4", &APV.AutoExpire, Needs::Change},
            {"?SearchDate", "?PopCalendar:SearchDate", &invoiceSearch_.date, Needs::Nothing},
            {"?LOC:POSearchDate", "?PopCalendar:POSearchDate", &orderSearch_.date, Needs::Nothing}};
        std::vector<Lookup> rows = actions_.Lookups();
        for (const auto& [entry, calendar, date, needs] : calendars)
            rows.push_back({.button = calendar,
                            .entry = entry,
                            .calendar = date,
                            .then = [this, calendar = std::string(calendar)](bool chosen) {
                                Reset(false);
                                if (chosen && calendar == "?PopCalendar:SearchDate") searchInvoices();
                                if (chosen && calendar == "?PopCalendar:POSearchDate") searchOrders();
                            },
                            .updateFirst = true,
                            .needs = needs});
        return rows;
    }

    std::vector<OnAccepted> Accepted() override {
        std::vector<OnAccepted> accepted = actions_.Accepted();
        std::vector<OnAccepted> own{
                {"?Back", [this] { wizard_.back(); }},
                {"?Next", [this] { wizard_.next(); }},
                {"?EntryWizard", [this] { wizard_.setMode(wizard_.on()); }},
                {"?EditUserDefined",
                 [this] {
                     swapUserDefinedLabels();
                     if (window.inAcceptAll()) return;
                     Reset(false);
                     window.select(control(editPrompts_ ? "?USD:U1" : "?APV:UD1"));
                 }},
                {"?APV:HoldPayment", [this] { window.control("?APV:HoldPayment").fg = APV.HoldPayment ? kRed : kBlack; }},
                {"?APV:DueType", [this] { showCutoffs(); }},
                {"?APV:DiscountType", [this] { showCutoffs(); }},
                {"?VendorPickList", [this] { takeChosenNumber(); }},
                {"?Browse:2",
                 [this] {
                     if (rt::CLIP(REPORTFILTER.str()) != "Invoice Entry") pressOnDoubleClick("?ViewInvoice");
                 }},
                {"?POList", [this] { pressOnDoubleClick("?ViewPO"); }},
                {"?SearchType", [this] { showSearchInput(kInvoiceBar, invoiceSearchInput(invoiceSearch_.column.str())); }},
                {"?LOC:POSearchType",
                 [this] { showSearchInput(kOrderBar, purchaseOrderSearchInput(orderSearch_.column.str())); }},
                {"?SearchText", [this] { searchInvoices(); }},
                {"?SearchDate", [this] { searchInvoices(); }},
                {"?SearchAmount", [this] { searchInvoices(); }},
                {"?LOC:POSearchString", [this] { searchOrders(); }},
                {"?LOC:POSearchDate", [this] { searchOrders(); }},
                {"?LOC:POSearchAmount", [this] { searchOrders(); }},
                {"?Search", [this] { pressSearchInput(kInvoiceBar, invoiceSearchInput(invoiceSearch_.column.str())); }},
                {"?POSearchButton",
                 [this] { pressSearchInput(kOrderBar, purchaseOrderSearchInput(orderSearch_.column.str())); }},
                {"?InsertImage", [this] { attach(); }, Needs::Change},
                {"?DeleteImage", [this] { deleteAttachment(); }, Needs::Change},
                {"?Delete:7", [this] { return confirmHistoryDelete(); }, Needs::Change},
                {"?Tag", [this] { lists_.ToggleTag(); }},
                {"?TagAll", [this] { lists_.TagAll(); }},
                {"?UntagAll", [this] { lists_.UntagAll(); }},
            };
        accepted.insert(accepted.end(), own.begin(), own.end());
        return accepted;
    }

    void TakeAlertKey(int key) override {
        if (key == rt::keys::Insert) insertIntoShownList();
        if (key == rt::keys::F3 && shownTab() == 6) press("?Search");
    }

    // The two settings, as the user leaves them, for the next opening; a
    // new vendor not saved loses the rows added to it.
    void Closing() override {
        for (uint32_t carried : enteredUnder_) RemoveEntryRows(carried);
        enteredUnder_.clear();
        SaveSetting("Velmora.ini", "APInvSortByDate", invoiceSortByDate_ == 1 ? "1" : "0");
        SaveSetting("VYSetup.ini", "APVendorEntryWizard", std::to_string(wizard_.flag()));
    }

private:
    static constexpr rt::Colour kNoColourChange() { return rt::kNoColour; }

    void bindForm() {
        window.bind("?EntryWizard", wizard_.flag());
        window.bind("?EditUserDefined", editPrompts_);
        window.bind("?CoPayeeName", state_.coPayeeName);
        window.bind("?LOC:DefaultInvoiceType", invoiceType_);
        window.bind("?DefaultPayType", payType_);
        window.bind("?RemitOption", state_.remitOption);
        window.bind("?InvoiceJobLimit", state_.jobLimit);
        for (auto [bar, values] : {std::pair{&kInvoiceBar, &invoiceSearch_}, std::pair{&kOrderBar, &orderSearch_}}) {
            window.bind(bar->column, values->column);
            window.bind(bar->text, values->text);
            window.bind(bar->date, values->date);
            window.bind(bar->amount, values->amount);
        }
        window.bind("?InvoiceTotal", lists_.invoices.totals.invoiced);
        window.bind("?PaidTotal", lists_.invoices.totals.paid);
        window.bind("?RemainingTotal", lists_.invoices.totals.remaining);
        rt::Text<40>* labels[] = {&USD.U1, &USD.U2, &USD.U3, &USD.U4,  &USD.U5,  &USD.U6,  &USD.U7, &USD.U8,
                                  &USD.U9, &USD.U10, &USD.U11, &USD.U12, &USD.U13, &USD.U14, &USD.U15};
        for (int k = 0; k < 15; ++k) {
            window.bind("?USD:U" + std::to_string(k + 1), *labels[k]);
            window.bind("?USD:U" + std::to_string(k + 1) + ":2", *labels[k]);
        }
    }

    // The window's title by the request, with the vendor it shows.
    std::string title() const {
        std::string title;
        if (OriginalRequest == cl::ViewRecord) title = "Viewing a Vendor";
        if (OriginalRequest == cl::InsertRecord) title = "Adding a Vendor  (New)";
        if (OriginalRequest == cl::ChangeRecord) title = "Changing a Vendor";
        if (OriginalRequest == cl::ChangeRecord || OriginalRequest == cl::DeleteRecord)
            title += "  (" + caption_ + ")";
        return title;
    }

    // The edit menu on the right mouse button; true when the user chose.
    bool rightClickMenu() {
        return window.event().code == rt::ev::AlertKey && window.keyCode() == rt::keys::MouseRight &&
               EditPopup(window) >= 0;
    }

    void press(std::string_view button) { window.post(rt::ev::Accepted, control(button)); }
    void pressOnDoubleClick(std::string_view button) {
        if (window.keyCode() == rt::keys::MouseLeft2) press(button);
    }
    int shownTab() { return window.control("?CurrentTab").choice; }

    // The labels of the user-defined fields: the "APVendor" row, made when
    // there is none.
    void readUserDefinedLabels() {
        USERDEFRecord& labels = USD;
        USD.CLEAR();
        labels.File = "APVendor";
        // A read that fails is told here, in the form's own words.
        if (USD.TRYGET(USD.key("KEYFILE")) == 0) return;
        if (rt::ERRORCODE() != rt::kRecordNotFound) {
            rt::MESSAGE(rt::CLIP(rt::ERROR()) + " Getting UserDef.");
            return;
        }
        if (Access.USERDEF.PrimeRecord() != Level::Benign) {
            rt::MESSAGE("Error Priming UserDef");
            return;
        }
        labels.File = "APVendor";
        if (Access.USERDEF.Insert() != Level::Benign) rt::MESSAGE("Error Adding UserDef");
    }

    void swapUserDefinedLabels() {
        for (int k = 1; k <= 15; ++k) {
            window.control("?USD:U" + std::to_string(k)).hidden = editPrompts_ == 0;
            window.control("?USD:U" + std::to_string(k) + ":2").hidden = editPrompts_ != 0;
        }
    }

    // The signed-on user's tab flags, read afresh: "0" hides a tab. A user
    // whose row cannot be read sees no tab.
    void applyTabRights() {
        rt::Text<1>* flags[] = {&USR.VendorTab1, &USR.VendorTab2, &USR.VendorTab3, &USR.VendorTab4,
                                &USR.VendorTab5, &USR.VendorTab6, &USR.VendorTab7, &USR.VendorTab8,
                                &USR.VendorTab9, &USR.VendorTab10};
        const bool read = ReadSignedOnUser(" Getting User Record");
        for (int k = 0; k < 10; ++k)
            window.control("?Tab:" + std::to_string(k + 1)).hidden = !read || flags[k]->str() == "0";
    }

    void showCutoffs() {
        const bool due = APV.DueType.str() == "D";
        const bool discount = APV.DiscountType.str() == "D";
        for (const char* use : {"?APV:DueCutoff", "?APV:DueCutoff:Prompt", "?DueCutoffNote"})
            window.control(use).hidden = !due;
        for (const char* use : {"?APV:DiscountCutoff", "?APV:DiscountCutoff:Prompt", "?DiscountCutoffNote"})
            window.control(use).hidden = !discount;
    }

    // Without job cost the job-cost controls stay hidden and the legend
    // names only trade invoices.
    void applyJobCostLayout() {
        if (GENERIC() == 1) {
            window.control("?FlagsLegend").text =
                "* Flags Legend:  Invoice Type ('T'rade)     Pay Status ('O'pen  'R'eady to Pay  'P'aid)";
            return;
        }
        for (const char* use : {"?APV:RetentionRate:Prompt", "?APV:RetentionRate", "?APV:Type", "?APV:PrintLienWaiver",
                                "?LOC:DefaultInvoiceType:Prompt", "?LOC:DefaultInvoiceType", "?InvoiceJobLimit:Prompt",
                                "?InvoiceJobLimit", "?CallLookup:2", "?APV:SPAccount:Prompt", "?APV:SPAccount",
                                "?CallLookupSPAccount"})
            window.control(use).hidden = false;
    }

    void emphasise(std::string_view tab, bool bold) {
        window.control(tab).font.style = bold ? rt::WindowFont::kBold : rt::WindowFont::kRegular;
    }

    // The invoice tabs by the vendor's invoices: any, open or ready, paid.
    void emphasiseInvoiceTabs() {
        bool open = false, paid = false;
        const int read = ReadVendorRows(API1, APV.VendorID, [&] {
            const std::string status = API1.PayStatusFlag.str();
            open = open || status == "O" || status == "R";
            paid = paid || status == "P";
            return !(open && paid);
        });
        emphasise("?Tab:6", read > 0);
        emphasise("?Tab:11", read > 0);
        emphasise("?Tab:12", open);
        emphasise("?Tab:13", paid);
    }

    bool hasAttachment() {
        IMG.CLEAR();
        IMG.Type = "APVendor";
        IMG.NumericID = APV.VendorID;
        const rt::KeyRef key = IMG.key("KEYTYPENUMERICID");
        if (IMG.SET(key, key) != 0 || IMG.NEXT() != 0) return false;
        return IMG.Type.str() == "APVendor" && IMG.NumericID == APV.VendorID;
    }

    // The number of the row the user chose is the new vendor's.
    void takeChosenNumber() {
        const int row = window.choice(control("?VendorPickList"));
        if (window.inAcceptAll() || OriginalRequest != cl::InsertRecord || row < 1 ||
            row > int(numbers_.Available().size()))
            return;
        APV.VendorID = numbers_.Available()[std::size_t(row - 1)];
        carry(APV.VendorID);
    }

    // A number the new vendor takes: rows its lists add go under it.
    void carry(uint32_t number) {
        if (std::find(enteredUnder_.begin(), enteredUnder_.end(), number) == enteredUnder_.end())
            enteredUnder_.push_back(number);
    }

    // A change shows only its vendor's number, fixed; a delete none.
    void showVendorNumbers() {
        rt::ListBox& numbers = window.control("?VendorPickList").list();
        if (OriginalRequest == cl::ChangeRecord) {
            numbers.rows = {{{std::to_string(APV.VendorID)}}};
            numbers.selected = 1;
            window.control("?VendorPickList").disabled = true;
        }
    }

    void acceptDropsOnAttachments() {
        if (shownTab() == 9)
            window.dropIds = {"~FILE"};
        else
            window.dropIds.clear();
    }

    // The search column chosen shows its kind of input and hides the others.
    void showSearchInput(const SearchBar& bar, SearchInput input) {
        if (input == SearchInput::None) return;
        window.control(bar.text).hidden = input != SearchInput::Text;
        window.control(bar.date).hidden = input != SearchInput::Date;
        window.control(bar.calendar).hidden = input != SearchInput::Date;
        window.control(bar.amount).hidden = input != SearchInput::Amount;
    }

    const char* searchInputOf(const SearchBar& bar, SearchInput input) {
        if (input == SearchInput::Text) return bar.text;
        if (input == SearchInput::Date) return bar.date;
        if (input == SearchInput::Amount) return bar.amount;
        return nullptr;
    }

    // The Search button accepts the input of its column's kind, which
    // searches.
    void pressSearchInput(const SearchBar& bar, SearchInput input) {
        Update();
        if (const char* use = searchInputOf(bar, input)) press(use);
    }

    // The highlight moves to the row found, or the user hears there is
    // none; the focus goes to the bar's input.
    void showSearchResult(cl::BrowseClass& list, int row, const SearchBar& bar, SearchInput input) {
        if (row > 0) {
            list.SetChoice(row);
            window.post(rt::ev::NewSelection, list.ListControl());
        } else {
            rt::MESSAGE(bar.nothingFound, "Search Unsuccessful", rt::Icon::Information);
        }
        if (const char* use = searchInputOf(bar, input)) window.select(control(use));
    }

    void searchInvoices() {
        if (window.inAcceptAll()) return;
        const SearchValue value{invoiceSearch_.text.str(), invoiceSearch_.date, invoiceSearch_.amount};
        const std::string column = invoiceSearch_.column.str();
        const int row = findInvoice(lists_.invoices.rows(), column, value, lists_.invoices.CurrentChoice());
        showSearchResult(lists_.invoices, row, kInvoiceBar, invoiceSearchInput(column));
    }

    void searchOrders() {
        if (window.inAcceptAll()) return;
        const SearchValue value{orderSearch_.text.str(), orderSearch_.date, orderSearch_.amount};
        const std::string column = orderSearch_.column.str();
        const int row = findPurchaseOrder(lists_.orders.rows(), column, value, lists_.orders.CurrentChoice());
        showSearchResult(lists_.orders, row, kOrderBar, purchaseOrderSearchInput(column));
    }

    // Files dropped on the Attachments tab, or else chosen in the dialog,
    // attached to the vendor; the last one shown.
    void attach() {
        std::vector<std::string> files = std::move(dropped_);
        dropped_.clear();
        if (!files.empty()) {
            const std::string these = files.size() > 1 ? "these " + std::to_string(files.size()) + " files" : "this file";
            if (rt::MESSAGE("Would you like to attach " + these + "|to Vendor " + std::to_string(APV.VendorID) + "?",
                            "Attach?", rt::Icon::Question, "&Yes|&No") != 1)
                return;
        } else {
            files = ChooseAttachmentFiles();
        }
        if (files.empty() || AttachFiles(files, APV.VendorID) == 0) return;
        lists_.attachments.ResetQueue();
        lists_.attachments.SetChoice(lists_.attachments.Records());
        window.post(rt::ev::NewSelection, control("?ImageList"));
    }

    void deleteAttachment() { DeleteHighlightedAttachment(window, lists_.attachments); }

    // The highlighted attachment in the preview, fitted into its area.
    void showPreview() {
        ShowAttachmentPreview(window, lists_.attachments, {GLO.IMAGEX, GLO.IMAGEY, GLO.IMAGEWIDTH, GLO.IMAGEHEIGHT},
                              false);
    }

    // A 1099 year goes only once the user confirms.
    Level confirmHistoryDelete() {
        if (rt::MESSAGE("Are you sure you want to delete |the highlighted record?", "Confirm Delete",
                        rt::Icon::Question, "&Yes|&No") == 1)
            return Level::Benign;
        return Level::Notify;
    }

    // A left click in the notes' tag column toggles the note clicked.
    bool clickedTagColumn() {
        const rt::MouseInfo& mouse = window.mouse();
        return window.event().control == control("?List:4") && window.keyCode() == rt::keys::MouseLeft &&
               mouse.control == control("?List:4") && mouse.row >= 1 && mouse.column == 1;
    }

    // Insert on a tab adds to the list the tab shows.
    void insertIntoShownList() {
        static const std::pair<int, const char*> inserts[] = {
            {1, "?Insert:2"}, {4, "?Insert:3"}, {8, "?Insert:5"}, {10, "?Insert:4"}};
        for (const auto& [tab, button] : inserts)
            if (shownTab() == tab && !window.control(button).disabled) press(button);
    }

    void setUpResizer() {
        using cl::ResizePos;
        using cl::ResizeSize;
        for (const char* use : {"?Group1", "?Group6", "?Group13", "?Group12", "?Group7", "?InsuranceGroup", "?UDGroup",
                                "?APV:Print1099", "?EditUserDefined", "?RemitOption"})
            resizer.SetStrategy(control(use), {});
        for (const char* use : {"?Insert:2", "?Insert", "?Change", "?Change:3", "?InsertImage", "?DeleteImage", "?Next",
                                "?Help", "?APV:WarnInvoice", "?WarnGroup", "?Image2", "?Prompt37", "?Prompt31",
                                "?InvoiceTotal", "?PaidTotal", "?RemainingTotal", "?FlagsLegend", "?InvoiceJobLimit",
                                "?InvoiceJobLimit:Prompt", "?RequiredFieldLegend"})
            resizer.SetStrategy(control(use), {.y = ResizePos::FixFar});
        resizer.SetStrategy(control("?Group2"), {});
        for (const char* use : {"?ExpGroup", "?List:4"})
            resizer.SetStrategy(control(use), {.height = ResizeSize::Stretch});
    }

    VendorForm saveForm() {
        VendorForm form;
        form.request = OriginalRequest;
        form.wizard = wizard_.on();
        form.byEnter = window.keyCode() == rt::keys::Enter;
        form.invoiceTypeText = invoiceType_;
        form.payTypeText = payType_;
        form.holdAtOpen = holdAtOpen_;
        form.atOpen = atOpenRecord_;
        form.depositCopies = state_.depositCopies;
        form.enteredUnder = enteredUnder_;
        return form;
    }

    VendorWizard wizard_{window, [this] { Reset(true); }};
    std::string caption_;  // the vendor's number and name, as the form opened
    uint8_t holdAtOpen_ = 0;
    std::unique_ptr<cl::RecordCopy> atOpen_;  // the vendor as a change opened it
    APVENDORRecord atOpenRecord_{};
    bool ended_ = false;  // the save's side writes were ended
    uint8_t invoiceSortByDate_ = 0;
    uint8_t editPrompts_ = 0;
    rt::Text<20> invoiceType_;
    rt::Text<25> payType_;
    int forcedResets_ = 0;
    cl::ViewManager categoryView_;
    cl::FileDropComboClass category_;
    VendorFormLists lists_;
    VendorFormState state_;
    std::vector<uint32_t> enteredUnder_;  // numbers a new vendor carried: its lists' rows stand under them
    std::vector<std::string> dropped_;    // files dropped, for the attach that follows
    VendorFormActions actions_{*this, window, lists_, state_,
                               [this](std::string topic) {
                                   setHelpTopic(std::move(topic));
                                   pressHelp();
                               },
                               kFormTopic};
    SearchBarValues invoiceSearch_;
    SearchBarValues orderSearch_;
    VendorNumbers numbers_;
    TextCase textCases_{window, casedFields()};
};

}  // namespace

}  // namespace vlmap

void UpdateAPVendor() {
    rt::BindScope binds;  // the form's filter names go with it
    vlmap::VendorFormWindow form;
    GLOBALRESPONSE = form.Run();
    if (form.OriginalRequest == cl::ViewRecord) GLOBALRESPONSE = cl::RequestCancelled;
}
