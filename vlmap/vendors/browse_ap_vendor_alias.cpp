// BrowseAPVendorAlias: the vendor pick list over the second vendor buffer.

#include "vlmap/vendors/browse_ap_vendor_alias.h"

#include "classlib/browse_shading.h"
#include "classlib/locator.h"
#include "suite/data/access.h"
#include "suite/data/globals.h"
#include "suite/data/relate.h"
#include "suite/data/vendor_files.h"
#include "vlmap/frame/module_browse_window.h"

namespace vlmap {

namespace {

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

// Every vendor in the same colours, every second row of the page shaded.
class AliasBrowse : public HeaderSortedBrowse {
public:
    using HeaderSortedBrowse::HeaderSortedBrowse;

    void Fetch(int direction) override {
        BrowseClass::Fetch(direction);
        cl::ShadeRows(Window().control(ListControl()).list());
    }
};

class SelectVendorWindow : public ModuleBrowseWindow {
public:
    SelectVendorWindow()
        : ModuleBrowseWindow(kSelectVendorWindow,
                             {.helpTopic = "html/AP_Vendors.htm", .callersRecord = &Access.APVENDORALIAS}, browse,
                             {.list = "?Browse:1", .file = &Relate.APVENDORALIAS,
                              .columnFields = {"APVA:VendorID", "APVA:VendorName"}, .select = "?Select:2",
                              .sendTo = "?SendTo"}) {
        files.Add(Access.APVENDORALIAS);
    }

protected:
    cl::Level SetUp() override {
        browse.AddSortOrder(APVA.key("KEYVENDORNAME"));
        locator.Init(0, "APVA:VendorName");
        browse.AddLocator(locator);
        browse.AddField(APVA.VendorID, 1);
        browse.AddField(APVA.VendorName, 2);
        return cl::Level::Benign;
    }

    void WindowOpened() override { toolbar.AddTarget({.list = list(), .select = control("?Select:2")}); }

    std::vector<OnAccepted> Accepted() override {
        return {{"?SendTo", [this] { sendList("Accounts Payable Vendors"); }},
                {"?Help", [this] { pressHelp(); }},
                {"?Close", [this] { closeBrowse(); }}};
    }

private:
    cl::StepLocatorClass locator;
    AliasBrowse browse{locator};
};

}  // namespace

}  // namespace vlmap

void BrowseAPVendorAlias() { GLOBALRESPONSE = static_cast<uint8_t>(vlmap::SelectVendorWindow().Run()); }
