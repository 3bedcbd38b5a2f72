// BrowseAPVendor: the vendor list and lookup.

#include "vlmap/frame/signed_on_user.h"
#include "vlmap/vendors/browse_ap_vendor.h"

#include <string>
#include <vector>

#include "classlib/browse_class.h"
#include "classlib/locator.h"
#include "classlib/relation_manager.h"
#include "kits/previewer/pdf_mailer.h"
#include "runtime/files.h"
#include "runtime/store/bind.h"
#include "runtime/store/errors.h"
#include "runtime/text.h"
#include "runtime/window/user_port.h"
#include "runtime/window/keys.h"
#include "suite/data/access.h"
#include "suite/data/globals.h"
#include "suite/data/relate.h"
#include "suite/data/system_files.h"
#include "suite/data/user_log.h"
#include "suite/data/vendor_files.h"
#include "suite/misc/email.h"
#include "suite/misc/viewers.h"
#include "vlmap/frame/module_browse_window.h"
#include "vlmap/vendors/attachments.h"
#include "vlmap/vendors/search_ap_vendor.h"
#include "vlmap/vendors/services.h"
#include "vlmap/vendors/vendor_colours.h"
#include "vlmap/vendors/vendor_name_list.h"
#include "vlmap/vendors/vendor_show_flags.h"

namespace vlmap {

namespace {

using cl::Level;

const rt::WindowDecl kVendorsWindow = [] {
    using enum rt::ControlKind;
    using enum rt::ColumnFlag;
    using rt::Align;
    return rt::WindowDecl{
        .title = "Accounts Payable Vendors",
        .procedure = "BrowseAPVendor",
        .icon = "Ap.ico",
        .help = "BrowseAPVendor",
        .font = {.name = "Segoe UI", .size = 9},
        .at = {0, 0, 440, 236},
        .alerts = {rt::keys::F2, rt::keys::Insert},
        .controls = {
            {.kind = Entry, .use = "?VendorLocator", .at = {8, 6, 100, 11}, .picture = "@s20"},
            {.kind = List, .use = "?Browse:1", .at = {8, 20, 424, 168},
             .columns = {{.header = "Vendor ID", .width = 36, .align = Align::Right, .picture = "@n_6",
                          .flags = Colours},
                         {.header = "Vendor Name", .width = 130, .picture = "@s50", .flags = Colours | Resizable},
                         {.header = "", .width = 10, .picture = "@s1", .flags = Colours},
                         {.header = "External ID", .width = 70, .picture = "@s20", .flags = Colours | Resizable},
                         {.header = "Phone", .width = 60, .picture = "@s14", .flags = Colours},
                         {.header = "Contact", .width = 110, .picture = "@s40", .flags = Colours}}},
            {.kind = Button, .use = "?Search", .text = "...", .at = {110, 5, 16, 13}},
            {.kind = Button, .use = "?Insert:2", .text = "&Insert", .at = {276, 192, 50, 14},
             .tip = "Add a New Vendor"},
            {.kind = Button, .use = "?Change:2", .text = "&Change", .at = {329, 192, 50, 14},
             .tip = "Make Changes to Highlighted Vendor"},
            {.kind = Button, .use = "?Delete:2", .text = "&Delete", .at = {382, 192, 50, 14},
             .tip = "Delete Highlighted Vendor"},
            {.kind = Panel, .use = "?Panel1", .at = {8, 190, 424, 18}},
            {.kind = Button, .use = "?SendTo", .at = {10, 192, 16, 14}, .tip = "Send List Contents To...",
             .icon = "sendto.ico"},
            {.kind = Button, .use = "?Select", .text = "&Select", .at = {223, 192, 50, 14},
             .tip = "Select Highlighted Vendor"},
            {.kind = Button, .use = "?PrintEnvelope", .text = "Print Envelope/Label", .at = {29, 192, 80, 14}},
            {.kind = Button, .use = "?Training", .at = {322, 214, 16, 14}, .tip = "Play training video",
             .icon = "training.ico"},
            {.kind = Button, .use = "?Close", .text = "Close", .at = {341, 214, 44, 14}},
            {.kind = Button, .use = "?Help", .text = "Help", .at = {388, 214, 44, 14}},
            {.kind = Prompt, .use = "?Prompt1", .text = "Show Inactive Vendors", .at = {110, 216, 80, 10}},
            {.kind = Check, .use = "?ShowActive", .at = {8, 216, 10, 10}},
            {.kind = Prompt, .use = "?Prompt2", .text = "Show Active Vendors", .at = {20, 216, 76, 10}},
            {.kind = Check, .use = "?ShowInactive", .at = {98, 216, 10, 10}},
            {.kind = Button, .use = "?SendEmail", .at = {112, 192, 16, 14},
             .tip = "Send an Email Message to Highlighted Vendor", .icon = "eml.ico"},
            {.kind = Button, .use = "?Deactivate", .text = "Deactivate Vendors", .at = {240, 214, 78, 14}},
        }};
}();

// The vendor list: inactive vendors in green (lime when highlighted), every
// second row of the page shaded.
class VendorBrowse : public HeaderSortedBrowse {
public:
    using HeaderSortedBrowse::HeaderSortedBrowse;

    void SetQueueRecord() override {
        BrowseClass::SetQueueRecord();
        const bool active = APV.Active != 0;
        for (rt::ListCell& cell : QueueRow()) {
            cell.fg = active ? rt::kNoColour : kInactiveVendorText;
            cell.selectedFg = active ? rt::kNoColour : kInactiveVendorSelectedText;
            cell.bg = rt::kNoColour;
            cell.selectedBg = rt::kNoColour;
        }
    }

    void Fetch(int direction) override {
        BrowseClass::Fetch(direction);
        rt::ListBox& list = Window().control(ListControl()).list();
        for (int row = 1; row <= list.rowCount(); ++row)
            for (rt::ListCell& cell : list.row(row)) cell.bg = row % 2 == 0 ? rt::kButtonFace : rt::kNoColour;
    }
};

class VendorsWindow : public ModuleBrowseWindow {
public:
    VendorsWindow()
        : ModuleBrowseWindow(kVendorsWindow,
                             {.resize = cl::AppStrategy::Lock, .helpTopic = "html/AP_Vendors.htm",
                              .autoEntry = {"?VendorLocator"}, .callersRecord = &Access.APVENDOR},
                             browse,
                             {.list = "?Browse:1", .file = &Relate.APVENDOR,
                              .columnFields = {"APV:VendorID", "APV:VendorName", "APV:Type", "APV:ExternalID",
                                               "APV:Phone", "APV:Contact"},
                              .select = "?Select", .sendTo = "?SendTo",
                              .form = {[this] { vendorForm(); }}}) {
        files.Add(Access.APVENDOR);
        files.Add(Access.IMAGES);
        files.Add(Relate.USERFILE);
        files.Add(Access.USERLOG);
    }

    // The locator's entry only shows what is typed on the list.
    Level TakeSelected() override {
        if (window.event().control == control("?VendorLocator")) window.select(list());
        return WindowManager::TakeSelected();
    }

protected:
    Level SetUp() override {
        atOpen_ = ReadAPVendors();
        ShowActive = atOpen_.active;
        ShowInactive = atOpen_.inactive;
        rt::BIND("ShowActive", ShowActive);
        rt::BIND("ShowInactive", ShowInactive);
        window.bind("?VendorLocator", locatorText);
        window.bind("?ShowActive", ShowActive);
        window.bind("?ShowInactive", ShowInactive);
        setUpBrowse();
        return Level::Benign;
    }

    void WindowOpened() override {
        if (Request == cl::ViewRecord) keepFiltersUsable();
        toolbar.AddTarget({.list = list(), .insert = control("?Insert:2"), .change = control("?Change:2"),
                           .remove = control("?Delete:2"), .select = control("?Select"),
                           .locator = control("?VendorLocator")});
        setUpResizer();
    }

    void Ready() override {
        readUserRight();
        if (GLOBALREPORTLIMIT == 1492) GLOBALREPORTLIMIT = 0;
        window.select(list());
    }

    std::vector<OnAccepted> Accepted() override {
        return {{"?Search", [this] { search(); }},
                {"?Insert:2", [this] { removeLeftoverVendor(); }, Needs::Change},
                {"?Change:2", Needs::Change},
                {"?Delete:2", [this] { return confirmDelete(); }, Needs::Change},
                {"?SendTo", [this] { sendList(rt::CLIP(window.title)); }},
                {"?PrintEnvelope", [this] { printEnvelope(); }},
                {"?Training", [this] { playTraining(); }},
                {"?Help", [this] { pressHelp(); }},
                {"?SendEmail", [this] { sendEmail(); }},
                {"?Deactivate", [this] { deactivate(); }, Needs::Change},
                {"?Close", [this] { closeBrowse(); }}};
    }

    // Nothing is changed from a view, nor by a user without the right.
    bool MayChange() override {
        if (!ModuleBrowseWindow::MayChange()) return false;
        if (noAccess_) refuse();
        return !noAccess_;
    }

    void TakeAlertKey(int key) override {
        if (key == rt::keys::F2) window.post(rt::ev::Accepted, control("?Search"));
        if (key == rt::keys::Insert) window.post(rt::ev::Accepted, control("?Insert:2"));
    }

    void Closing() override { keepShowFlags(); }

private:
    // The vendor form, for the browse's insert, change and delete. A vendor
    // the form deleted loses its attachments, and the deletion is logged,
    // only once it is gone; the form's answer stays the answer.
    void vendorForm() {
        const int request = GLOBALREQUEST;
        const uint32_t vendor = APV.VendorID;
        const std::string name = APV.VendorName.str();
        UpdateAPVendor();
        const uint8_t response = GLOBALRESPONSE;
        if (request == cl::DeleteRecord && response == cl::RequestCompleted) {
            RemoveAttachments("APVendor", vendor);
            suite::data::LogUserActivity("AP Vendors", "Deleted vendor (" + std::to_string(vendor) + ") " + name);
        }
        GLOBALRESPONSE = response;
    }

    void setUpBrowse() {
        browse.SetUpdateControls(control("?Insert:2"), control("?Change:2"), control("?Delete:2"));
        browse.AddSortOrder(APV.key("KEYVENDORNAME"));
        locator.Init(control("?VendorLocator"), "APV:VendorName");
        browse.AddLocator(locator);
        browse.SetFilter("((ShowActive AND APV:Active) OR (ShowInactive AND ~APV:Active))");
        browse.AddResetField(ShowActive);
        browse.AddResetField(ShowInactive);
        browse.AddField(APV.VendorID, 1);
        browse.AddField(APV.VendorName, 2);
        browse.AddField(APV.Type, 3);
        browse.AddField(APV.ExternalID, 4);
        browse.AddField(APV.Phone, 5);
        browse.AddField(APV.Contact, 6);
        browse.AddField(APV.Active, 0);
        browse.AddField(APV.Email, 0);
        // Its buttons read the highlighted vendor whole when they act.
        browse.ReadsSelectionWhole = false;
    }

    // A view request makes the input controls read-only; the list may still
    // be filtered and searched.
    void keepFiltersUsable() {
        for (const char* use : {"?VendorLocator", "?ShowActive", "?ShowInactive"})
            window.control(control(use)).readOnly = false;
    }

    // The list grows and shrinks with the window; what stands below it keeps
    // its distance from the bottom edge.
    void setUpResizer() {
        resizer.SetStrategy(list(), {.height = cl::ResizeSize::Stretch});
        for (const char* use : {"?Insert:2", "?Change:2", "?Delete:2", "?Panel1", "?SendTo", "?Select",
                                "?PrintEnvelope", "?Training", "?Close", "?Help", "?Prompt1", "?ShowActive",
                                "?Prompt2", "?ShowInactive", "?SendEmail", "?Deactivate"})
            resizer.SetStrategy(control(use), {.y = cl::ResizePos::FixFar});
    }

    // The user's right to change vendors. A user whose record cannot be read
    // is told why and may look but not change.
    void readUserRight() {
        if (!ReadSignedOnUser(" Getting User Record")) {
            noAccess_ = true;
        } else if (USR.VendorAccess == 0) {
            noAccess_ = true;
        }
    }

    void refuse() {
        rt::BEEP(rt::Icon::Exclamation);
        rt::MESSAGE("Your user access level is insufficient to make changes to the Vendor File.", "Access Denied",
                    rt::Icon::Exclamation);
    }

    Level confirmDelete() {
        return rt::MESSAGE("Are you sure you want to delete the highlighted vendor?", "Confirm Delete",
                           rt::Icon::Question, "&Yes|&No") == 1
                   ? Level::Benign
                   : Level::Notify;
    }

    // A vendor numbered 0 is what an insert left unfinished.
    void removeLeftoverVendor() {
        APV.VendorID = 0;
        if (Access.APVENDOR.TryFetch(APV.key("KEYVENDORID")) == 0) Access.APVENDOR.DeleteRecord(false);
    }

    void search() {
        SearchVendorID = 0;
        SearchShowActive = ShowActive;
        SearchShowInactive = ShowInactive;
        SearchAPVendor();
        if (SearchVendorID == 0) return;
        APV.VendorID = SearchVendorID;
        if (Access.APVENDOR.TryFetch(APV.key("KEYVENDORID")) == 0) browse.ResetFromFile();
    }

    void playTraining() {
        PLAYTRAINING("APVEnt");
        window.pressKey(rt::keys::Tab);
    }

    // Not from a lookup: it would change vendors under the caller's choice.
    void deactivate() {
        if (browse.Selecting()) return;
        DeactivateVendors();
        Reset(true);
    }

    void printEnvelope() {
        if (browse.UpdateViewRecord() != Level::Benign) return;
        REPORTFILTER = "APVendor  " + std::to_string(APV.VendorID);
        BROWSEENVELOPE();
    }

    void sendEmail() {
        if (browse.UpdateViewRecord() != Level::Benign) return;
        const std::string address = rt::CLIP(APV.Email.str());
        const std::string contact = rt::CLIP(APV.Contact.str());
        if (address.find('@') == std::string::npos) {
            rt::MESSAGE("Please enter a valid email address.", "Unable to Send Email", rt::Icon::Information);
            return;
        }
        switch (rt::MESSAGE("Please select an email program option.", "Select Email Program", rt::Icon::Question,
                            "&Internal|&MS Outlook")) {
            case 1:
                REPORTFILTER = "Email to " + (contact.empty() ? address : contact + " <" + address + ">");
                SENDEMAILMESSAGE();
                break;
            case 2:
                kits::previewer::ZERERUDEzirizo(2, "", address, contact, "", "",
                                                rt::safeJoin(rt::CLIP(DATAPATH().str()), "Outbox"));
                break;
            default: break;
        }
    }

    // The choice of vendors shown is kept for the next time; an invoice
    // form's vendor-name list follows a changed choice.
    void keepShowFlags() {
        try {
            WriteAPVendors({ShowActive, ShowInactive});
        } catch (const std::exception& e) {
            rt::MESSAGE(std::string("The vendors to show could not be saved.|") + e.what(), "Setting Not Saved",
                        rt::Icon::Exclamation);
        }
        if (REPORTFILTER == "Invoice Entry" && (ShowActive != atOpen_.active || ShowInactive != atOpen_.inactive))
            VendorNameList.FillWhenEmpty(ReadAPVendors());
        REPORTFILTER = "";
    }

    rt::BindScope binds;
    cl::IncrementalLocatorClass locator;
    VendorBrowse browse{locator};
    uint8_t ShowActive = 1;
    uint8_t ShowInactive = 1;
    VendorShowFlags atOpen_;
    rt::Text<20> locatorText;
    bool noAccess_ = false;
};

}  // namespace

int LookupVendor(int request) {
    GLOBALREQUEST = static_cast<uint8_t>(request);
    BrowseAPVendor();
    return GLOBALRESPONSE;
}

}  // namespace vlmap

void BrowseAPVendor() { GLOBALRESPONSE = static_cast<uint8_t>(vlmap::VendorsWindow().Run()); }
