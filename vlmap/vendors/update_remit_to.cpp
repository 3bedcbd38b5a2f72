// UpdateRemitTo: the form of one remit-to address, with a map of the address
// and an envelope or label for it.

#include "vlmap/vendors/update_remit_to.h"

#include <string>

#include "classlib/requests.h"
#include "runtime/text.h"
#include "runtime/window/keys.h"
#include "runtime/window/window.h"
#include "suite/data/access.h"
#include "suite/data/globals.h"
#include "suite/data/vendor_files.h"
#include "suite/misc/field_editors.h"
#include "suite/misc/viewers.h"
#include "vlmap/frame/field_binding.h"
#include "vlmap/frame/module_window.h"
#include "vlmap/frame/update_form.h"
#include "vlmap/frame/text_case_popup.h"

namespace vlmap {

namespace {

using cl::Level;

constexpr int kHistoryKey = rt::keys::Ctrl + 0xDE;  // Ctrl+' puts a field back from the row saved last

const rt::WindowDecl kRemitToWindow = [] {
    using enum rt::ControlKind;
    using enum rt::ControlFlag;
    return rt::WindowDecl{
        .title = "Update the ARShipTo File",
        .procedure = "UpdateRemitTo",
        .icon = "ap.ico",
        .font = {.name = "Segoe UI", .size = 9},
        .at = {0, 0, 260, 120},
        .controls = {
            {.kind = Button, .use = "?MapAddress", .at = {232, 6, 20, 16}, .tip = "View Map of Address",
             .icon = "map.ico"},
            {.kind = Prompt, .use = "?ARS:Name:Prompt", .text = "Remit-To Name", .at = {8, 8, 56, 10}},
            {.kind = Entry, .use = "?ARS:Name", .at = {68, 7, 160, 11}, .picture = "@s40"},
            {.kind = Prompt, .use = "?ARS:Address1:Prompt", .text = "Address 1", .at = {8, 24, 56, 10}},
            {.kind = Entry, .use = "?ARS:Address1", .at = {68, 23, 160, 11}, .picture = "@s40"},
            {.kind = Prompt, .use = "?ARS:Address2:Prompt", .text = "Address 2", .at = {8, 38, 56, 10}},
            {.kind = Entry, .use = "?ARS:Address2", .at = {68, 37, 160, 11}, .picture = "@s40"},
            {.kind = Prompt, .use = "?ARS:City:Prompt", .text = "City State Zip", .at = {8, 52, 56, 10}},
            {.kind = Entry, .use = "?ARS:City", .at = {68, 51, 100, 11}, .picture = "@s25"},
            {.kind = Entry, .use = "?ARS:State", .at = {172, 51, 16, 11}, .picture = "@s2", .flags = Upper},
            {.kind = Entry, .use = "?ARS:Zip", .at = {192, 51, 46, 11}, .picture = "@s10"},
            {.kind = Prompt, .use = "?ARS:Phone:Prompt", .text = "Phone / Ext.", .at = {8, 66, 56, 10}},
            {.kind = Entry, .use = "?ARS:Phone", .at = {68, 65, 64, 11}, .picture = "@s20"},
            {.kind = Entry, .use = "?ARS:Extension", .at = {136, 65, 30, 11}, .picture = "@s6"},
            {.kind = Button, .use = "?PrintEnvelope", .text = "Print Envelope/Label", .at = {8, 98, 80, 14}},
            {.kind = Button, .use = "?OK", .text = "OK", .at = {152, 98, 48, 14}, .flags = DefaultButton},
            {.kind = Button, .use = "?Cancel", .text = "Cancel", .at = {204, 98, 48, 14}},
        }};
}();

// The entries the history key puts back, in the row's field order.
class RemitToWindow : public ModuleWindow {
public:
    RemitToWindow()
        : ModuleWindow(kRemitToWindow,
                       {.enterAsTab = true,
                        .enterTabExcluded = {"?OK"},
                        .helpTopic = "UpdateARShipTo",
                        .autoEntry = {"?ARS:Address1", "?ARS:Address2", "?ARS:City", "?ARS:Extension", "?ARS:Name",
                                      "?ARS:Phone", "?ARS:State", "?ARS:Zip"},
                        .editMenu = true}) {
        files.Add(Access.ARSHIPTO);
        files.Add(Access.APVENDOR);
    }

    // A new address belongs to the vendor the caller handed over.
    void PrimeFields() override {
        ARS.CustomerID = 0;
        ARS.VendorID = GLOBALREPORTLIMIT;
        WindowManager::PrimeFields();
    }

    Level TakeFieldEvent() override {
        textCases_.TakeEvent();
        return WindowManager::TakeFieldEvent();
    }

protected:
    Level SetUp() override {
        BindFields(window, ARS);
        return PrimeForm(*this, window, {.file = &Access.ARSHIPTO,
                          .historyKey = kHistoryKey,
                          .historyFields = {"?ARS:Name", "?ARS:Address1", "?ARS:Address2", "?ARS:City", "?ARS:State",
                                            "?ARS:Zip", "?ARS:Phone", "?ARS:Extension"},
                          .titles = {.insert = "Adding a Remit To Address",
                                     .change = "Changing a Remit To Address",
                                     .view = "View Record",
                                     .other = ""}});
    }

    void Ready() override {
        textCases_.Apply();
        window.display();
    }

    std::vector<OnAccepted> Accepted() override {
        return {{"?MapAddress", [this] { showMap(); }},
                {"?ARS:Phone", [this] { editPhone(); }},
                {"?PrintEnvelope", [this] { printEnvelope(); }}};
    }

    // The hand-over is spent once the window has closed.
    void Closing() override { GLOBALREPORTLIMIT = 0; }

private:
    void showMap() {
        Update();
        if (!rt::CLIP(ARS.Address1.str()).empty()) {
            JOBFIELD = "ShipTo";
            DISPLAYMAP();
        }
        window.select(control("?ARS:Address1"));
    }

    void editPhone() {
        ARS.Phone = EDITPHONENUM(ARS.Phone.str());
        window.display(control("?ARS:Phone"));
    }

    // The row as the buffer holds it at this moment.
    void printEnvelope() {
        Update();
        REPORTFILTER = "ARShipTo  " + std::to_string(ARS.RecordID);
        BROWSEENVELOPE();
    }

    TextCase textCases_{window,
                        {{"?ARS:Name", "ARS:Name"},
                         {"?ARS:Address1", "ARS:Address1"},
                         {"?ARS:Address2", "ARS:Address2"},
                         {"?ARS:City", "ARS:City"}},
                        "CAP"};
};

}  // namespace

}  // namespace vlmap

void UpdateRemitTo() { GLOBALRESPONSE = vlmap::RemitToWindow().Run(); }
