// BrowseAPInvoiceVoid: the invoices that may be voided, their tags, the
// search over the list and the posting of the tagged ones.

#include "vlmap/voids/browse_ap_invoice_void.h"

#include <string>
#include <vector>

#include "classlib/locator.h"
#include "runtime/text.h"
#include "runtime/window/keys.h"
#include "runtime/window/user_port.h"
#include "suite/data/access.h"
#include "suite/data/globals.h"
#include "suite/data/globals_queues.h"
#include "suite/data/invoice_files.h"
#include "suite/data/relate.h"
#include "suite/data/vendor_files.h"
#include "vlmap/batches/services.h"
#include "vlmap/frame/module_browse_window.h"
#include "vlmap/frame/tag_buttons.h"
#include "vlmap/voids/batch_dialogs.h"
#include "vlmap/voids/invoice_void_tags.h"
#include "vlmap/voids/void_launch.h"

namespace vlmap {

namespace {

using cl::Level;

constexpr const char* kSearchTypes = "Invoice #|Invoice Date|Invoice Amount|Vendor ID|Vendor Name|Record #";

const rt::WindowDecl kInvoiceVoidWindow = [] {
    using enum rt::ControlKind;
    using enum rt::ColumnFlag;
    constexpr rt::ControlFlag Hidden = rt::ControlFlag::Hidden;
    using rt::Align;
    return rt::WindowDecl{
        .title = "Automatic A/P Invoice Voiding",
        .procedure = "BrowseAPInvoiceVoid",
        .icon = "Ap.ico",
        .help = "BrowseAPInvoiceVoid",
        .font = {.name = "Segoe UI", .size = 9},
        .at = {0, 0, 480, 270},
        .controls = {
            {.kind = Prompt, .use = "?Prompt1",
             .text = "This program will automatically void selected Accounts Payable Invoices by creating a "
                     "reversing invoice and marking both the original invoice and the reversing invoice as fully "
                     "paid.",
             .at = {8, 4, 464, 18}},
            {.kind = Prompt, .use = "?Prompt2",
             .text = "Tag the invoice(s) to be voided and press the 'Post Tagged Invoices' button to complete the "
                     "process.",
             .at = {8, 22, 464, 10}},
            {.kind = Entry, .use = "?LOC:LOCATOR", .at = {8, 36, 100, 10}, .picture = "@s20"},
            {.kind = List, .use = "?BROWSE:1", .at = {8, 50, 464, 160},
             .columns = {{.header = "", .width = 12, .picture = "@s1", .flags = Icon},
                         {.header = "Vendor ID", .width = 34, .align = Align::Right, .picture = "@n_5",
                          .flags = Colours},
                         {.header = "Name", .width = 130, .picture = "@s50", .flags = Colours | Resizable},
                         {.header = "Invoice #", .width = 60, .picture = "@s10", .flags = Colours},
                         {.header = "Record #", .width = 40, .align = Align::Right, .picture = "@n_8",
                          .flags = Colours},
                         {.header = "Invoice Date", .width = 46, .align = Align::Right, .picture = "@d1",
                          .flags = Colours},
                         {.header = "Journal No", .width = 46, .align = Align::Right, .picture = "@n_10",
                          .flags = Colours},
                         {.header = "Amount", .width = 60, .align = Align::Right, .picture = "@n-16.2",
                          .flags = Colours}},
             .alerts = {rt::keys::Space}},
            {.kind = Button, .use = "?Close", .text = "Close", .at = {380, 250, 44, 14}},
            {.kind = Button, .use = "?Help", .text = "Help", .at = {428, 250, 44, 14}},
            {.kind = Button, .use = "?DASTAGALL", .text = "tag All", .at = {60, 224, 48, 12}},
            {.kind = Button, .use = "?DASUNTAGALL", .text = "&Untag all", .at = {112, 224, 48, 12}},
            {.kind = Button, .use = "?POST", .text = "Post Tagged Invoices", .at = {8, 250, 90, 14}},
            {.kind = Button, .use = "?DASSHOWTAG", .text = "Show All", .at = {216, 224, 60, 12}, .tip = "Show All"},
            {.kind = Button, .use = "?SENDTO", .at = {280, 224, 14, 12}, .tip = "Send List Contents To...",
             .icon = "sendto.ico"},
            {.kind = Button, .use = "?DASTAG", .text = "&Tag / Untag", .at = {8, 224, 48, 12}},
            {.kind = Button, .use = "?DASREVTAG", .text = "Rev tags", .at = {164, 224, 48, 12}},
            {.kind = DropList, .use = "?SEARCHTYPE", .at = {300, 224, 70, 10}, .picture = "@s20", .from = kSearchTypes},
            {.kind = Entry, .use = "?SEARCHDATE", .at = {374, 224, 50, 10}, .picture = "@d1b", .flags = Hidden},
            {.kind = Prompt, .use = "?SearchFor", .text = "Search for...", .at = {300, 212, 70, 10}},
            {.kind = Button, .use = "?FINDNEXT", .text = "&Find Next", .at = {428, 236, 44, 12}},
            {.kind = Entry, .use = "?SEARCHSTRING", .at = {374, 224, 80, 10}, .picture = "@s20"},
            {.kind = Entry, .use = "?SEARCHAMOUNT", .at = {374, 224, 80, 10}, .picture = "@n-21.2", .flags = Hidden},
            {.kind = Button, .use = "?POPCALENDAR", .text = "...", .at = {426, 223, 12, 12}, .flags = Hidden,
             .tip = "Select a Date"},
        }};
}();

// The list: the tag column's icon, every second row shaded.
class InvoiceVoidList : public TaggedBrowse {
public:
    using TaggedBrowse::TaggedBrowse;

private:
    uint32_t RowId() const override { return API.InvoiceID; }
};

class InvoiceVoidWindow : public ModuleBrowseWindow {
public:
    InvoiceVoidWindow()
        : ModuleBrowseWindow(kInvoiceVoidWindow, {.helpTopic = "html/AP_Auto_Invoice_Voiding.htm",
                                                  .autoEntry = {"?SEARCHSTRING"}},
                             browse_,
                             {.list = "?BROWSE:1", .file = &Relate.APINV,
                              .columnFields = {"", "API:VendorID", "APV:VendorName", "API:InvoiceNo",
                                               "API:InvoiceID", "API:InvoiceDate", "API:PostedJournalNo",
                                               "API:ApprovedAmount"},
                              .sendTo = "?SENDTO"}) {
        files.Add(Relate.APINV);
        files.Add(Relate.ARINV);
        files.Add(Access.NETUSER);
        files.Add(Access.USERFILE);
        files.Add(Access.ARCUST);
        files.Add(Access.APVENDOR);
    }

    Level TakeEvent() override {
        if (window.event().code == rt::ev::AlertKey && window.event().control == list() &&
            window.keyCode() == rt::keys::Space) {
            toggleHighlighted();
            return Level::Notify;
        }
        if (tags_.IconClicked(list())) {
            toggleHighlighted();
            return Level::Notify;
        }
        return ModuleBrowseWindow::TakeEvent();
    }

protected:
    Level SetUp() override {
        window.bind("?LOC:LOCATOR", locatorText_);
        window.bind("?SEARCHTYPE", searchType_);
        window.bind("?SEARCHSTRING", searchText_);
        window.bind("?SEARCHDATE", searchDate_);
        window.bind("?SEARCHAMOUNT", searchAmount_);
        searchType_ = "Invoice #";
        browse_.AddSortOrder("+APV:VendorName,+API:InvoiceNo");
        browse_.AddRange(API.PayStatusFlag, rt::FilterValue(std::string("O")));
        browse_.AddJoin(APV, APV.key("KEYVENDORID"), {"API:VendorID"});
        browse_.SetFilter(std::string(kVoidableFilter) + " AND " + tags_.Filter("API:InvoiceID"));
        browse_.AddResetField(tags_.mode);
        locator_.Init(control("?LOC:LOCATOR"), "APV:VendorName");
        browse_.AddLocator(locator_);
        browse_.AddField(browse_.tag, 1);
        browse_.AddField(API.VendorID, 2);
        browse_.AddField(APV.VendorName, 3);
        browse_.AddField(API.InvoiceNo, 4);
        browse_.AddField(API.InvoiceID, 5);
        browse_.AddField(API.InvoiceDate, 6);
        browse_.AddField(API.PostedJournalNo, 7);
        browse_.AddField(API.ApprovedAmount, 8);
        for (auto* carried : {&API.Payments, &API.PendingPayments, &API.RetentionBillingsApplied,
                              &API.RetentionToBePosted})
            browse_.AddField(*carried, 0);
        browse_.AddField(API.Type, 0);
        browse_.AddField(API.PayStatusFlag, 0);
        browse_.AddField(APV.VendorID, 0);
        return Level::Benign;
    }

    void WindowOpened() override {
        window.control("?BROWSE:1").list().icons = {"~checkoff.ico", "~checkon.ico"};
        toolbar.AddTarget({.list = list(), .locator = control("?LOC:LOCATOR")});
    }

    std::vector<Lookup> Lookups() override {
        return {{.button = "?POPCALENDAR",
                 .calendar = &searchDate_,
                 .then = [this](bool chosen) {
                     if (chosen) window.display();
                 }}};
    }

    std::vector<OnAccepted> Accepted() override {
        return {{"?DASTAG", [this] { toggleHighlighted(); }},
                {"?DASTAGALL", [this] { tags_.Retag(TagAllVoidable); }},
                {"?DASUNTAGALL", [this] { tags_.Retag([] { TAGQUE.free(); }); }},
                {"?DASREVTAG", [this] { tags_.Retag(ReverseVoidableTags); }},
                {"?DASSHOWTAG", [this] { tags_.CycleMode(); }},
                {"?SEARCHTYPE", [this] { chooseSearchType(); }},
                {"?SEARCHSTRING", [this] { pressFindNext(); }},
                {"?SEARCHDATE", [this] { pressFindNext(); }},
                {"?SEARCHAMOUNT", [this] { pressFindNext(); }},
                {"?FINDNEXT", [this] { findNext(); }},
                {"?POST", [this] { post(); }, Needs::Change},
                {"?SENDTO", [this] { sendList("AP Invoices Available for Auto-Voiding"); }},
                {"?Help", [this] { pressHelp(); }},
                {"?Close", [this] { closeBrowse(); }}};
    }

private:
    // ---- tags -----------------------------------------------------------------

    void toggleHighlighted() {
        tags_.ToggleHighlighted([] { return API.InvoiceID; });
    }

    // ---- search ---------------------------------------------------------------

    std::string searchType() const { return rt::CLIP(searchType_.str()); }

    void chooseSearchType() {
        searchText_ = "";
        searchDate_ = 0;
        searchAmount_ = rt::Decimal();
        const std::string type = searchType();
        const bool date = type == "Invoice Date", amount = type == "Invoice Amount";
        window.control("?SEARCHSTRING").hidden = date || amount;
        window.control("?SEARCHDATE").hidden = !date;
        window.control("?POPCALENDAR").hidden = !date;
        window.control("?SEARCHAMOUNT").hidden = !amount;
        window.display();
    }

    void pressFindNext() { window.post(rt::ev::Accepted, control("?FINDNEXT")); }

    bool haveCriterion() const {
        const std::string type = searchType();
        if (type == "Invoice Date") return searchDate_ != 0;
        if (type == "Invoice Amount") return !searchAmount_.value().isZero();
        return !rt::CLIP(searchText_.str()).empty();
    }

    // The row in the buffers matches the search.
    bool matches() const {
        const std::string type = searchType(), text = rt::CLIP(searchText_.str());
        const auto number = [&] { return rt::Decimal::fromText(text.empty() ? "0" : text); };
        if (type == "Invoice #") return rt::UPPER(rt::CLIP(API.InvoiceNo.str())) == rt::UPPER(text);
        if (type == "Invoice Date") return API.InvoiceDate == searchDate_;
        if (type == "Invoice Amount") return API.ApprovedAmount.value() == searchAmount_.value();
        try {
            if (type == "Vendor ID") return rt::Decimal(API.VendorID) == number();
            if (type == "Record #") return rt::Decimal(API.InvoiceID) == number();
        } catch (const std::exception&) {
            return false;  // a text that is no number matches no id
        }
        const std::string name = rt::UPPER(rt::CLIP(rt::LEFT(APV.VendorName.str(), APV.VendorName.str().size())));
        return type == "Vendor Name" && name.rfind(rt::UPPER(text), 0) == 0;
    }

    // The first listed row from `from` on that matches; 0 none.
    int firstMatch(int from) {
        for (int row = from; row <= browse_.Records(); ++row)
            if (browse_.UpdateViewRecord(row) == Level::Benign && matches()) return row;
        return 0;
    }

    void findNext() {
        Update();
        if (!haveCriterion()) {
            rt::MESSAGE("Please enter search critera first.", "No Search Criteria", rt::Icon::Information);
            return;
        }
        const int current = browse_.Records() > 0 ? browse_.CurrentChoice() : 0;
        int found = firstMatch(current + 1);
        if (found == 0) {
            const int again = rt::MESSAGE("No invoice matching the search criteria |was found. Do you want to search "
                                          "again |from the beginning of the list?",
                                          "Search From Begining?", rt::Icon::Question, "&Yes|&No");
            if (again == 1) {
                found = firstMatch(1);
                if (found == 0)
                    rt::MESSAGE("No invoice matching the search criteria |was found.", "Not Found",
                                rt::Icon::Information);
            }
        }
        const int shown = found ? found : current;
        if (shown > 0) {
            browse_.SetChoice(shown);
            browse_.UpdateViewRecord(shown);
        }
        window.display();
    }

    // ---- posting --------------------------------------------------------------

    void post() {
        Update();
        if (!PostInvoiceVoids(browse_.Records() > 0)) return;
        Reset(true);
        window.post(rt::ev::Accepted, control("?DASUNTAGALL"));
        if (PlaceCopyInBatch()) BrowseAPBatch();
    }

    cl::IncrementalLocatorClass locator_;
    InvoiceVoidList browse_{locator_};
    TagButtons tags_{*this, browse_, "TagFilterMode", "TaggedInvoices", "?DASSHOWTAG"};
    rt::Text<20> locatorText_;
    rt::Text<20> searchType_;
    rt::Text<20> searchText_;
    rt::Date searchDate_ = 0;
    rt::Dec<15, 2> searchAmount_;
};

}  // namespace

}  // namespace vlmap

void BrowseAPInvoiceVoid() { GLOBALRESPONSE = static_cast<uint8_t>(vlmap::InvoiceVoidWindow().Run()); }
