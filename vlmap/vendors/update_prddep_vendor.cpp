// UpdatePRDDepVendor: the vendor's EFT account, with the routing number's
// check digit tested before anything is saved.

#include "vlmap/vendors/update_prddep_vendor.h"

#include <string>

#include "classlib/requests.h"
#include "kits/auto_entry.h"
#include "runtime/text.h"
#include "runtime/window/keys.h"
#include "runtime/window/user_port.h"
#include "runtime/window/window.h"
#include "suite/data/access.h"
#include "suite/data/globals.h"
#include "suite/data/vendor_files.h"
#include "vlmap/frame/change_only.h"
#include "vlmap/frame/field_binding.h"
#include "vlmap/frame/lifecycle.h"
#include "vlmap/frame/module_window.h"
#include "vlmap/frame/update_form.h"

namespace vlmap {

// Returns nullptr when the number is acceptable, otherwise the message to show, a string literal
// that the caller must not free. A blank number passes.
const char* RoutingNumberFault(std::string_view routing) {
    const std::string r = rt::CLIP(std::string(routing));
    if (r.empty()) return nullptr;
    // Must precede the sum: it guarantees that all nine reads are in range and that subtracting
    // '0' gives 0 to 9.
    if (r.size() != 9 || r.find_first_not_of("0123456789") != std::string::npos)
        return "The ABA Routing Number must be 9 numeric digits in length";
    // The weights repeat over the nine digits, and the total must be a multiple of 10. For
    // 123456780 the sum is 3+14+3+12+35+6+21+56+0 = 150, which passes; ending in 1 instead makes
    // it 151, which fails.
    constexpr int kWeights[] = {3, 7, 1};
    int sum = 0;
    for (std::size_t i = 0; i < 9; ++i) sum += kWeights[i % 3] * (r[i] - '0');
    return sum % 10 == 0 ? nullptr : "The ABA Routing Number is invalid.";
}

namespace {

using cl::Level;

constexpr int kHistoryKey = rt::keys::Ctrl + 'H';  // puts a field back from the account saved last

// The code below finds controls by their use names, so renaming one here means changing the
// history fields and the handlers too.
const rt::WindowDecl kEftWindow = [] {
    using enum rt::ControlKind;
    using enum rt::ControlFlag;
    return rt::WindowDecl{
        .title = "Update the PRDDep File",
        .procedure = "UpdatePRDDepVendor",
        .icon = "pr.ico",
        .font = {.name = "Segoe UI", .size = 9},
        .at = {0, 0, 240, 130},
        .controls = {
            {.kind = Group, .use = "?Group1", .text = "Electronic Funds Transfer Account Information",
             .at = {6, 4, 228, 100}},
            {.kind = Prompt, .use = "?PRDD:BankName:Prompt", .text = "Bank Name", .at = {14, 18, 56, 10},
             .parent = "?Group1"},
            {.kind = Entry, .use = "?PRDD:BankName", .at = {74, 17, 152, 11}, .picture = "@s40", .parent = "?Group1"},
            {.kind = Prompt, .use = "?PRDD:Routing:Prompt", .text = "ABA Routing", .at = {14, 32, 56, 10},
             .parent = "?Group1"},
            {.kind = Entry, .use = "?PRDD:Routing", .at = {74, 31, 60, 11}, .picture = "@s10", .parent = "?Group1"},
            {.kind = Prompt, .use = "?PRDD:Account:Prompt", .text = "Account Number", .at = {14, 46, 56, 10},
             .parent = "?Group1"},
            {.kind = Entry, .use = "?PRDD:Account", .at = {74, 45, 100, 11}, .picture = "@s20", .parent = "?Group1"},
            {.kind = Option, .use = "?PRDD:Type", .at = {74, 58, 120, 16}, .parent = "?Group1"},
            {.kind = Radio, .use = "?PRDD:Type:Radio1", .text = "Checking", .at = {76, 62, 50, 10},
             .parent = "?PRDD:Type", .value = "C"},
            {.kind = Radio, .use = "?PRDD:Type:Radio2", .text = "Savings", .at = {130, 62, 50, 10},
             .parent = "?PRDD:Type", .value = "S"},
            {.kind = Check, .use = "?PreNote", .text = "Generate Pre-Notification ACH File", .at = {74, 80, 150, 10},
             .parent = "?Group1"},
            {.kind = Button, .use = "?OK", .text = "OK", .at = {132, 110, 48, 14}, .flags = DefaultButton},
            {.kind = Button, .use = "?Cancel", .text = "Cancel", .at = {186, 110, 48, 14}},
        }};
}();

// Edits one PRDDEP record. The pre-notification box is not a field of that record: Ready() derives
// preNote_ from PreNoteStatus, and TakeCompleted() turns it back into a status. The two run
// opposite ways, status 0 being a ticked box.
class EftWindow : public ModuleWindow {
public:
    EftWindow()
        : ModuleWindow(kEftWindow, {.enterAsTab = true,
                                    .enterTabExcluded = {"?OK"},
                                    .helpTopic = "UpdatePRDDep",
                                    .autoEntry = {"?PRDD:BankName"},
                                    .editMenu = true}) {
        files.Add(Access.PRDDEP);
        files.Add(Access.APVENDOR);
    }

    // A new account is the vendor's, a checking account, with its
    // pre-notification due.
    void PrimeFields() override {
        // The window has no control for the vendor, so the id comes from the vendor record in
        // memory; the right vendor must be current before an insert begins.
        PRDD.VendorID = APV.VendorID;
        PRDD.Type = "C";
        WindowManager::PrimeFields();
    }

    // Right before the row is written: a ticked box makes the
    // pre-notification due; a box cleared on a due one makes it none due.
    Level TakeCompleted() override {
        if (OriginalRequest == cl::InsertRecord || OriginalRequest == cl::ChangeRecord) {
            Update();
            // A cleared box changes only a status of 0, which becomes 1. Another value, say 2,
            // stays as it was, so saving an unrelated edit does not lose it.
            if (preNote_ == 1)
                PRDD.PreNoteStatus = 0;
            else if (PRDD.PreNoteStatus.value().isZero())
                PRDD.PreNoteStatus = 1;
        }
        return WindowManager::TakeCompleted();
    }

protected:
    Level SetUp() override {
        // Tested first, so a refused delete ends before anything is bound or primed.
        if (RefusedDelete(OriginalRequest)) return Level::Notify;
        BindFields(window, PRDD);
        // Bound separately because the variable belongs to this window and not to PRDD.
        window.bind("?PreNote", preNote_);
        return PrimeForm(*this, window, {.file = &Access.PRDDEP,
                          .historyKey = kHistoryKey,
                          .historyFields = {"?PRDD:BankName", "?PRDD:Routing", "?PRDD:Account", "?PRDD:Type"},
                          .titles = {.insert = "EFT Settings", .change = "EFT Settings", .view = "EFT Settings", .other = ""}});
    }

    void WindowOpened() override {
        // These are field names, without the "?" that control names carry.
        for (const char* secret : {"PRDD:Routing", "PRDD:Account"})
            autoEntry().registerEntry(Procedure(), secret, kits::Entry::Secret);
    }

    void Ready() override {
        preNote_ = PRDD.PreNoteStatus.value().isZero() ? 1 : 0;
        // The box's variable was just set in code, so the window has to be redrawn to show it.
        window.display();
    }

    // A wrong routing number keeps the user on it: the accept goes no
    // further, so OK's pass over the fields stops there too.
    std::vector<OnAccepted> Accepted() override {
        return {{"?PRDD:Routing", [this] { return testRouting(); }}};
    }

private:
    // Benign lets a blank or correct number through. On a fault the message comes first, then the
    // focus returns to the field, and Notify stops the accept.
    Level testRouting() {
        const char* fault = RoutingNumberFault(PRDD.Routing.str());
        if (!fault) return Level::Benign;
        rt::MESSAGE(fault, "Invalid Number", rt::Icon::Information);
        window.select(control("?PRDD:Routing"));
        return Level::Notify;
    }

    uint8_t preNote_ = 0;  // "Generate Pre-Notification ACH File"
};

}  // namespace

}  // namespace vlmap

// Returns nothing itself; callers learn how the form ended from GLOBALRESPONSE.
void UpdatePRDDepVendor() { GLOBALRESPONSE = vlmap::EftWindow().Run(); }
