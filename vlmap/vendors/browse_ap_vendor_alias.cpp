// BrowseAPVendorAlias: the vendor pick list over the second vendor buffer.

#include "vlmap/vendors/browse_ap_vendor_alias.h"

#include "classlib/browse_shading.h"
#include "classlib/file_manager.h"
#include "classlib/locator.h"
#include "classlib/toolbar.h"
#include "classlib/window_manager.h"
#include "classlib/window_resize.h"
#include "kits/html_help.h"
#include "runtime/window/keys.h"
#include "runtime/window/window.h"
#include "suite/data/access.h"
#include "suite/data/globals.h"
#include "suite/data/relate.h"
#include "suite/data/send_browse.h"
#include "suite/data/vendor_files.h"
#include "suite/data/window_keys.h"
#include "vlmap/frame/font_scale.h"
#include "vlmap/frame/lifecycle.h"
#include "vlmap/frame/list_autosize.h"
#include "vlmap/vendors/header_sorted_browse.h"

namespace vlmap {

namespace {

using cl::Level;

const rt::WindowDecl kSelectVendorWindow = [] {
    using enum rt::ControlKind;
    using enum rt::ColumnFlag;
    using rt::Align;
    return rt::WindowDecl{
        .title = "Select a Vendor",
        .procedure = "BrowseAPVendorAlias",
        .icon = "ap.ico",
        .help = "BrowseAPVendorAlias",
        .font = {.name = "Segoe UI", .size = 9},
        .at = {0, 0, 260, 200},
        .controls = {
            {.kind = List, .use = "?Browse:1", .at = {8, 8, 244, 164},
             .columns = {{.header = "Vendor ID", .width = 40, .align = Align::Right, .picture = "@n_6",
                          .flags = Colours},
                         {.header = "Vendor Name", .width = 200, .picture = "@s50", .flags = Colours | Resizable}}},
            {.kind = Button, .use = "?Select:2", .text = "&Select", .at = {8, 178, 50, 14}},
            {.kind = Button, .use = "?SendTo", .at = {62, 178, 16, 14}, .tip = "Send List Contents To...",
             .icon = "sendto.ico"},
            {.kind = Button, .use = "?Close", .text = "Close", .at = {160, 178, 44, 14}},
            {.kind = Button, .use = "?Help", .text = "Help", .at = {208, 178, 44, 14}},
        }};
}();

constexpr const char* kHelpFile = "Velmora.chm";
constexpr const char* kHelpTopic = "html/AP_Vendors.htm";

// Every vendor in the same colours, every second row of the page shaded.
class AliasBrowse : public HeaderSortedBrowse {
public:
    using HeaderSortedBrowse::HeaderSortedBrowse;

    void Fetch(int direction) override {
        BrowseClass::Fetch(direction);
        cl::ShadeRows(Window().control(ListControl()).list());
    }
};

class SelectVendorWindow : public cl::WindowManager {
public:
    SelectVendorWindow() : WindowManager("BrowseAPVendorAlias") {}

    Level Init() override {
        Request = GLOBALREQUEST;
        callersVendor_ = APVA.record();
        if (Level l = WindowManager::Init(); l != Level::Benign) return l;
        GLOBALREQUEST = 0;
        GLOBALRESPONSE = 0;
        if (Access.APVENDORALIAS.Open() != Level::Benign) return Level::Notify;
        fileOpened_ = true;
        browse.Init(window, list(), Relate.APVENDORALIAS, *this);
        browse.HideSelect = true;
        browse.SetSelectControl(window.number("?Select:2"));
        browse.AddSortOrder(APVA.key("KEYVENDORNAME"));
        locator.Init(0, "APVA:VendorName");
        browse.AddLocator(locator);
        browse.AddField(APVA.VendorID, 1);
        browse.AddField(APVA.VendorName, 2);
        window.x = STARTX();
        window.y = STARTY();
        Open(window);
        toolbar.Init(*this);
        toolbar.AddTarget({.list = list(), .select = window.number("?Select:2")});
        resizer.Init(*this);
        if (OPENMAX() == 1) {
            window.setSize(window.width(), MAXHEIGHT());
            resizer.Resize();
        }
        if (browse.Popup.GetItems() > 0) browse.Popup.AddItem("-");
        browse.Popup.AddItemMimic("SendTo", window.number("?SendTo"));
        ApplyUserFont(fontScale);
        suite::data::AlertWindowKeys(window);
        window.alert(rt::keys::F1);
        autoSize.Init(window);
        autoSize.AddListBox(window, list());
        help.init(kHelpFile);
        browse.headers.Init(window, list(), {"APVA:VendorID", "APVA:VendorName"});
        SetAlerts();
        return Level::Benign;
    }

    // A lookup that chose nothing leaves the caller's vendor in the buffer.
    Level Kill() override {
        if (WindowManager::Kill() != Level::Benign) return Level::Notify;
        if (OriginalRequest == cl::SelectRecord && Response != cl::RequestCompleted) APVA.record() = callersVendor_;
        if (fileOpened_) {
            browse.headers.Kill();
            Access.APVENDORALIAS.Close();
        }
        autoSize.Kill();
        return Level::Benign;
    }

    void SetAlerts() override {
        WindowManager::SetAlerts();
        browse.headers.SetAlerts();
    }

    Level TakeEvent() override {
        if (browse.headers.TakeEvent() != 0 || autoSize.TakeEvent()) return Level::Notify;
        const Level handled = WindowManager::TakeEvent();
        window.control("?SendTo").disabled = browse.Records() == 0;
        return handled;
    }

    Level TakeAccepted() override {
        const std::string& use = window.control(window.event().control).useName();
        if (use == "?SendTo") sendTo.Send(browse, "Accounts Payable Vendors");
        if (use == "?Help") window.pressKey(rt::keys::F1);
        if (use == "?Close") SetResponse(browse.Selecting() ? cl::RequestCancelled : cl::RequestCompleted);
        return WindowManager::TakeAccepted();
    }

    Level TakeWindowEvent() override {
        if (window.event().code == rt::ev::AlertKey) {
            if (window.keyCode() == rt::keys::F1) help.showTopic(kHelpTopic);
            if (suite::data::TakeWindowKeys(window, spellLanguage())) return Level::Notify;
        }
        return WindowManager::TakeWindowEvent();
    }

private:
    int list() const { return window.number("?Browse:1"); }

    rt::Window window{kSelectVendorWindow};
    cl::StepLocatorClass locator;
    AliasBrowse browse{locator};
    FontScaleClass fontScale{window};
    ListBoxAutoSizeClass autoSize;
    cl::ToolbarClass toolbar;
    cl::WindowResizeClass resizer;
    kits::HtmlHelp help;
    suite::data::BrowseSendTo sendTo;
    APVENDORRecord callersVendor_;
    bool fileOpened_ = false;
};

}  // namespace

}  // namespace vlmap

void BrowseAPVendorAlias() { GLOBALRESPONSE = static_cast<uint8_t>(vlmap::SelectVendorWindow().Run()); }
