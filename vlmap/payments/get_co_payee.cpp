// GetCoPayee: the co-payee dialog, its vendor lookup and its refusals.

#include "vlmap/payments/get_co_payee.h"

#include <cstdint>
#include <string>
#include <vector>

#include "classlib/requests.h"
#include "runtime/window/user_port.h"
#include "suite/data/access.h"
#include "suite/data/globals.h"
#include "suite/data/vendor_files.h"
#include "vlmap/frame/module_window.h"
#include "vlmap/payments/co_payee_limit.h"
#include "vlmap/payments/payment_values.h"
#include "vlmap/vendors/services.h"

namespace vlmap {

namespace {

using cl::Level;

// The use names here are the keys by which the window class binds fields, handles accepted entries
// and moves the focus, so a renamed control must be renamed there too.
const rt::WindowDecl kCoPayeeWindow = [] {
    using enum rt::ControlKind;
    using enum rt::ControlFlag;
    return rt::WindowDecl{
        .title = "Assign Co-Payee",
        .procedure = "GetCoPayee",
        .icon = "ap.ico",
        .font = {.name = "Segoe UI", .size = 9},
        .at = {0, 0, 220, 70},
        .controls = {
            {.kind = Prompt, .use = "?Instructions", .text = "Please select a co-payee from the Vendor file.",
             .at = {8, 6, 204, 10}},
            {.kind = Entry, .use = "?CoPayee", .at = {8, 22, 40, 10}, .picture = "@n_6b"},
            {.kind = Button, .use = "?LookupVendor", .text = "...", .at = {50, 21, 12, 12}},
            {.kind = String, .use = "?SelectedVendorName", .at = {66, 22, 146, 10}, .picture = "@s30"},
            {.kind = Button, .use = "?OK", .text = "OK", .at = {164, 48, 48, 14}, .flags = DefaultButton},
        }};
}();

// The entry and the name are bound straight to CoPayee and SelectedVendorName, so the dialog edits
// the caller's values in place. Leaving the entry runs checkCoPayee, and OK runs confirm, which
// applies the two refusals before the window completes.
class CoPayeeWindow : public ModuleWindow {
public:
    CoPayeeWindow() : ModuleWindow(kCoPayeeWindow, {.enterAsTab = true, .enterTabExcluded = {"?OK"}}) {
        files.Add(Access.APVENDORALIAS);
    }

protected:
    Level SetUp() override {
        window.bind("?CoPayee", CoPayee);
        window.bind("?SelectedVendorName", SelectedVendorName);
        // Kept at opening for the comparison in confirm. Lookups and fetches use the alias buffer
        // APVA, so they do not disturb the vendor paid.
        primaryVendor_ = APV.VendorID;
        return Level::Benign;
    }

    std::vector<Lookup> Lookups() override {
        return {{.button = "?LookupVendor",
                 .entry = "?CoPayee",
                 .procedure = BrowseAPVendorAlias,
                 .seed = [this] { APVA.VendorID = CoPayee; },
                 .takeBack = [this] { CoPayee = APVA.VendorID; },
                 .then = [this](bool) { refreshName(); }}};
    }

    std::vector<OnAccepted> Accepted() override {
        return {{"?CoPayee", [this] { return checkCoPayee(); }},
                {"?OK", [this] { confirm(); }}};
    }

    // Closed another way, the dialog hands back no number a payment row
    // could not hold.
    void Closing() override {
        // A 70000 left in the field comes back as 0, while 65535 stays.
        if (CoPayee > kLargestCoPayee) CoPayee = 0;
    }

private:
    void refreshName() {
        APVA.CLEAR();
        APVA.VendorID = CoPayee;
        // The fetch is tried for a nonzero number alone; 0 or a number not on file blanks the
        // name, so no earlier vendor's name stays beside it.
        SelectedVendorName = CoPayee != 0 && Access.APVENDORALIAS.TryFetch(APVA.key("KEYVENDORID")) == 0
                                 ? rt::Text<30>(APVA.VendorName.str())
                                 : rt::Text<30>();
        window.display();
    }

    // 0 is no co-payee; a vendor of the file is taken; any other number
    // opens the lookup, and a lookup cancelled keeps the field.
    Level checkCoPayee() {
        if (window.inAcceptAll() || CoPayee == 0) return Level::Benign;
        APVA.VendorID = CoPayee;
        // The lookup opens just when the fetch fails. If it is cancelled as well, Notify stops the
        // event and the focus returns to the entry.
        if (Access.APVENDORALIAS.TryFetch(APVA.key("KEYVENDORID")) != 0 && !lookUp("?LookupVendor")) {
            window.select(control("?CoPayee"));
            return Level::Notify;
        }
        refreshName();
        return Level::Benign;
    }

    void confirm() {
        if (CoPayee != 0 && CoPayee == primaryVendor_) {
            // Yes is 1 and goes back to the entry for another vendor. No is 2: the co-payee
            // becomes 0, which passes the limit test below, and the dialog completes without one.
            const int answer = rt::MESSAGE("You have selected the primary vendor as the co-payee.  Do you wish to "
                                           "assign a co-payee for this invoice?",
                                           "Invalid Co-Payee", rt::Icon::Exclamation, "&Yes|&No");
            if (answer == 1) return window.select(control("?CoPayee"));
            CoPayee = 0;
        }
        // CoPayeeFits has already told the user why, so what remains is to put the focus back.
        if (!CoPayeeFits(CoPayee)) return window.select(control("?CoPayee"));
        SetResponse(cl::RequestCompleted);
    }

    uint32_t primaryVendor_ = 0;
};

}  // namespace

}  // namespace vlmap

void GetCoPayee() { GLOBALRESPONSE = static_cast<uint8_t>(vlmap::CoPayeeWindow().Run()); }
