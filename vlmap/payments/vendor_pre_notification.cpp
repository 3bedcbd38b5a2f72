// VendorPreNotification: three buttons, each an answer.

#include "vlmap/payments/vendor_pre_notification.h"

#include <cstdint>
#include <vector>

#include "classlib/requests.h"
#include "suite/data/globals.h"
#include "vlmap/frame/module_window.h"
#include "vlmap/payments/payment_values.h"

namespace vlmap {

namespace {

// Built once during program start-up and shared by later runs of the window. The three button
// names must stay the same as the keys in Accepted below, or a press would find no handler.
const rt::WindowDecl kPreNotificationWindow = [] {
    using enum rt::ControlKind;
    using enum rt::ControlFlag;
    return rt::WindowDecl{
        .title = "Pre Notification Message",
        .procedure = "VendorPreNotification",
        .icon = "ap.ico",
        .font = {.name = "Segoe UI", .size = 9},
        .at = {0, 0, 260, 128},
        .controls = {
            {.kind = TextBox, .use = "?Explanation1",
             .text = "This vendor has been set up for EFT payments, but a Pre-Notification has not yet been sent to "
                     "the bank to test the EFT settings.",
             .at = {8, 6, 244, 24}, .flags = ReadOnly},
            {.kind = TextBox, .use = "?Explanation2",
             .text = "You can have the system generate this Pre-Notification ACH record and print a check to the "
                     "vendor for this invoice, or turn Pre-Notification off and have the system generate a live ACH "
                     "record for this transfer.",
             .at = {8, 34, 244, 32}, .flags = ReadOnly},
            {.kind = Button, .use = "?PrintCheck", .text = "Print a Check and Generate a Pre-Notification ACH Record",
             .at = {8, 70, 244, 14}},
            {.kind = Button, .use = "?LiveTransfer", .text = "Turn Off Pre-Notification and Generate a Live ACH Record",
             .at = {8, 88, 244, 14}},
            {.kind = Button, .use = "?Cancel", .text = "Cancel", .at = {204, 108, 48, 14}},
        }};
}();

class PreNotificationWindow : public ModuleWindow {
public:
    PreNotificationWindow() : ModuleWindow(kPreNotificationWindow, {}) {}

protected:
    // Ties each button to the number the caller reads. A window closed without one of these
    // buttons runs none of the handlers, so PrenoteChoice keeps the value it had before the window
    // opened.
    std::vector<OnAccepted> Accepted() override {
        return {{"?PrintCheck", [this] { answer(1); }},
                {"?LiveTransfer", [this] { answer(2); }},
                {"?Cancel", [this] { answer(0); }}};
    }

private:
    void answer(uint8_t choice) {
        PrenoteChoice = choice;
        // Both real choices count as completed: 1 and 2 give the same response, and only
        // PrenoteChoice tells them apart. Cancel sets the choice to 0 and the response to
        // cancelled, so the two agree.
        SetResponse(choice == 0 ? cl::RequestCancelled : cl::RequestCompleted);
    }
};

}  // namespace

}  // namespace vlmap

// The window is a temporary that lives until this statement ends; its response is narrowed to the
// one byte GLOBALRESPONSE is given.
void VendorPreNotification() { GLOBALRESPONSE = static_cast<uint8_t>(vlmap::PreNotificationWindow().Run()); }
