// ChangeRemitToLocation: the choice between the vendor's own address and
// one of its remit-to addresses, with the list of those addresses.

#include "vlmap/vendors/change_remit_to_location.h"

#include <array>
#include <string>

#include "classlib/browse_shading.h"
#include "classlib/requests.h"
#include "runtime/text.h"
#include "runtime/window/keys.h"
#include "runtime/window/user_port.h"
#include "suite/data/access.h"
#include "suite/data/globals.h"
#include "suite/data/invoice_files.h"
#include "suite/data/relate.h"
#include "suite/data/vendor_files.h"
#include "vlmap/frame/module_browse_window.h"
#include "vlmap/vendors/address_lines.h"
#include "vlmap/vendors/services.h"

namespace vlmap {
namespace {

using cl::Level;

const rt::WindowDecl kRemitToWindow = [] {
    using enum rt::ControlKind;
    using enum rt::ColumnFlag;
    return rt::WindowDecl{
        .title = "Remit To Location",
        .procedure = "ChangeRemitToLocation",
        .icon = "ap.ico",
        .font = {.name = "Segoe UI", .size = 9},
        .at = {0, 0, 330, 230},
        .alerts = {rt::keys::Insert},
        .controls = {
            {.kind = Option, .use = "?RemitType", .text = "Remit payment for this invoice to the following address",
             .at = {8, 6, 314, 66}},
            {.kind = Radio, .use = "?RemitType:Default", .text = "Default Vendor Address:", .at = {14, 18, 100, 10},
             .parent = "?RemitType", .value = "D"},
            {.kind = Radio, .use = "?RemitType:Other", .text = "Other Address (Select One)", .at = {14, 58, 120, 10},
             .parent = "?RemitType", .value = "O"},
            {.kind = String, .use = "?APV:VendorName", .at = {120, 18, 196, 10}, .picture = "@s50"},
            {.kind = String, .use = "?LOC:Ad1", .at = {120, 27, 196, 10}, .picture = "@s60"},
            {.kind = String, .use = "?LOC:Ad2", .at = {120, 36, 196, 10}, .picture = "@s60"},
            {.kind = String, .use = "?LOC:Ad3", .at = {120, 45, 196, 10}, .picture = "@s60"},
            {.kind = Group, .use = "?AddressGroup", .at = {8, 74, 314, 130}},
            {.kind = List, .use = "?List", .at = {14, 82, 302, 98}, .parent = "?AddressGroup",
             .columns = {{.header = "Name", .width = 90, .picture = "@s40", .flags = Colours | Resizable},
                         {.header = "Address", .width = 90, .picture = "@s40", .flags = Colours | Resizable},
                         {.header = "City", .width = 60, .picture = "@s25", .flags = Colours | Resizable},
                         {.header = "St", .width = 16, .picture = "@s2", .flags = Colours | Resizable},
                         {.header = "Zip", .width = 40, .picture = "@s10", .flags = Colours | Resizable}}},
            {.kind = Button, .use = "?Insert", .text = "&Insert", .at = {156, 184, 50, 14}, .parent = "?AddressGroup"},
            {.kind = Button, .use = "?Change", .text = "&Change", .at = {210, 184, 50, 14}, .parent = "?AddressGroup"},
            {.kind = Button, .use = "?Delete", .text = "&Delete", .at = {264, 184, 50, 14}, .parent = "?AddressGroup"},
            {.kind = Button, .use = "?OK", .text = "OK", .at = {218, 210, 50, 14},
             .flags = rt::ControlFlag::DefaultButton},
            {.kind = Button, .use = "?Cancel", .text = "Cancel", .at = {272, 210, 50, 14}},
        }};
}();

// Every second row in the button-face colour.
class AddressBrowse : public HeaderSortedBrowse {
public:
    void Fetch(int direction) override {
        HeaderSortedBrowse::Fetch(direction);
        cl::ShadeRows(List());
    }
};

class RemitToWindow : public ModuleBrowseWindow {
public:
    RemitToWindow()
        : ModuleBrowseWindow(kRemitToWindow, {.enterAsTab = true, .enterTabExcluded = {"?OK"}, .toolbar = false},
                             browse_,
                             {.list = "?List",
                              .file = &Relate.ARSHIPTO,
                              .columnFields = {"ARS:Name", "ARS:Address1", "ARS:City", "ARS:State", "ARS:Zip"},
                              .form = {UpdateRemitTo, [this](int request) { return ownedByVendor(request); }}}) {
        files.Add(Access.APVENDOR);
        files.Add(Access.ARSHIPTO);
    }

    Level TakeFieldEvent() override {
        const rt::Event& e = window.event();
        if (e.code == rt::ev::Selected)
            for (const char* radio : {"?RemitType:Default", "?RemitType:Other"})
                if (e.control == control(radio)) {
                    remitType_ = window.control(radio).value;
                    window.display(control("?RemitType"));
                    enableList();
                }
        return ModuleBrowseWindow::TakeFieldEvent();
    }

protected:
    Level SetUp() override {
        batch_ = DECIMALVARIABLE.value().isZero();
        vendor_ = batch_ ? APIB.VendorID : API.VendorID;
        window.bind("?RemitType", remitType_);
        window.bind("?APV:VendorName", vendorName_);
        window.bind("?LOC:Ad1", ad_[0]);
        window.bind("?LOC:Ad2", ad_[1]);
        window.bind("?LOC:Ad3", ad_[2]);
        browse_.AddSortOrder(ARS.key("KEYVENDORID"));
        browse_.AddRange(ARS.VendorID, vendor_);
        browse_.AddField(ARS.Name, 1);
        browse_.AddField(ARS.Address1, 2);
        browse_.AddField(ARS.City, 3);
        browse_.AddField(ARS.State, 4);
        browse_.AddField(ARS.Zip, 5);
        browse_.AddField(ARS.RecordID, 0);
        browse_.AddField(ARS.VendorID, 0);
        browse_.SetUpdateControls(control("?Insert"), control("?Change"), control("?Delete"));
        readVendor();
        return Level::Benign;
    }

    void Ready() override {
        const uint32_t remitTo = remitToField();
        remitType_ = remitTo != 0 ? "O" : "D";
        browse_.ResetSort(true);  // the vendor's addresses read before one is highlighted
        if (remitTo != 0) {
            ARS.CLEAR();
            ARS.RecordID = remitTo;
            if (Access.ARSHIPTO.TryFetch(ARS.key("KEYRECORDID")) == 0) browse_.ResetFromFile();
        }
        enableList();
        window.select(control(remitTo != 0 ? "?RemitType:Other" : "?RemitType:Default"));
        window.display();
    }

    // The Insert key presses "&Insert" while the list can be used.
    void TakeAlertKey(int key) override {
        const rt::Control& insert = window.control("?Insert");
        if (key == rt::keys::Insert && insert.present() && insert.enabled())
            window.post(rt::ev::Accepted, control("?Insert"));
    }

    std::vector<OnAccepted> Accepted() override {
        return {{"?RemitType", [this] { enableList(); }},
                {"?OK", [this] { return choose(); }},
                {"?Cancel", [this] { SetResponse(cl::RequestCancelled); }}};
    }

private:
    uint32_t& remitToField() { return batch_ ? APIB.RemitToID : API.RemitToID; }

    // A new or changed address belongs to the invoice's vendor.
    bool ownedByVendor(int request) {
        if (request == cl::InsertRecord || request == cl::ChangeRecord) {
            REPORTFILTER = "AP";
            GLOBALREPORTLIMIT = vendor_;
        }
        return true;
    }

    // The vendor's own address in three lines; blank when the vendor is gone.
    void readVendor() {
        APV.CLEAR();
        APV.VendorID = vendor_;
        if (vendor_ == 0 || Access.APVENDOR.TryFetch(APV.key("KEYVENDORID")) != 0) return;
        vendorName_ = APV.VendorName;
        const std::array<std::string, 3> lines =
            AddressLines(APV.Address.str(), APV.Address2.str(),
                         CityStateZip(rt::CLIP(APV.City.str()), rt::CLIP(APV.State.str()), rt::CLIP(APV.Zip.str())));
        for (std::size_t i = 0; i < lines.size(); ++i) ad_[i] = lines[i];
    }

    void enableList() { window.control("?AddressGroup").disabled = remitType_ != "O"; }

    // "Other Address" names the highlighted address; with none listed there
    // is nothing to name, so the choice is refused.
    Level choose() {
        if (remitType_ == "O") {
            if (browse_.Records() == 0 || browse_.UpdateViewRecord() != Level::Benign) {
                rt::BEEP(rt::Icon::Exclamation);
                rt::MESSAGE("Select the address to remit payment to, or choose the default vendor address.",
                            "Remit To Location", rt::Icon::Exclamation);
                window.select(list());
                return Level::Notify;
            }
            remitToField() = ARS.RecordID;
        } else {
            remitToField() = 0;
        }
        SetResponse(cl::RequestCompleted);
        return Level::Benign;
    }

    AddressBrowse browse_;
    bool batch_ = true;
    uint32_t vendor_ = 0;
    rt::Text<1> remitType_{"D"};
    rt::Text<50> vendorName_;
    std::array<rt::Text<60>, 3> ad_;
};

}  // namespace
}  // namespace vlmap

void ChangeRemitToLocation() { GLOBALRESPONSE = vlmap::RemitToWindow().Run(); }
