// HoldPayment: the reason for a payment hold, typed in the case the user
// chose for the invoice's hold reason.

#include "vlmap/vendors/hold_payment.h"

#include <string>

#include "runtime/files.h"
#include "runtime/window/keys.h"
#include "runtime/window/window.h"
#include "suite/data/globals.h"
#include "vlmap/frame/module_window.h"
#include "vlmap/frame/text_case_popup.h"
#include "vlmap/frame/user_settings.h"

namespace vlmap {

thread_local rt::Text<20> HoldPaymentResponse;
thread_local rt::Text<30> HoldPaymentReason;

namespace {

using cl::Level;

const rt::WindowDecl kHoldWindow = [] {
    using enum rt::ControlKind;
    using enum rt::ControlFlag;
    return rt::WindowDecl{
        .title = "Placing a Payment Hold",
        .procedure = "HoldPayment",
        .icon = "ap.ico",
        .font = {.name = "Segoe UI", .size = 9},
        .at = {0, 0, 200, 56},
        .controls = {
            {.kind = Prompt, .use = "?HoldReason:Prompt", .text = "Reason for Hold", .at = {8, 8, 60, 10}},
            {.kind = Entry, .use = "?HoldReason", .at = {8, 20, 184, 11}, .picture = "@s30", .flags = Capitalise},
            {.kind = Button, .use = "?OK", .text = "Place Hold", .at = {88, 38, 52, 14}, .flags = DefaultButton},
            {.kind = Button, .use = "?Cancel", .text = "Cancel", .at = {144, 38, 48, 14}},
        }};
}();

// The reason's case as the setup settings file keeps it: missing counts as
// "CAP", blank as "DEF".
std::string storedHoldReasonCase() {
    const std::string code = rt::CLIP(ReadSetting("VYSetup.ini", "API:HoldReason Case", "CAP"));
    return code.empty() ? "DEF" : code;
}

class HoldWindow : public ModuleWindow {
public:
    HoldWindow() : ModuleWindow(kHoldWindow, {.autoEntry = {"?HoldReason"}}) {}

    Level TakeFieldEvent() override {
        textCase_.TakeEvent();
        return WindowManager::TakeFieldEvent();
    }

protected:
    Level SetUp() override {
        window.bind("?HoldReason", HoldPaymentReason);
        CancelControl = control("?Cancel");
        return Level::Benign;
    }

    void Ready() override {
        rt::Control& reason = window.control("?HoldReason");
        const std::string code = storedHoldReasonCase();
        if (code == "DEF") reason.caseMode = rt::CaseMode::AsTyped;
        if (code == "CAP") reason.caseMode = rt::CaseMode::Capitalise;
        if (code == "UPR") reason.caseMode = rt::CaseMode::Upper;
        reason.alert(rt::keys::Ctrl | rt::keys::MouseLeft);
    }

    std::vector<OnAccepted> Accepted() override { return {{"?OK", [this] { placeHold(); }}}; }

private:
    void placeHold() {
        Update();
        HoldPaymentResponse = "1";
        SetResponse(cl::RequestCompleted);
    }

    TextCase textCase_{window, {{"?HoldReason", "API:HoldReason"}}};
};

}  // namespace

}  // namespace vlmap

void HoldPayment() { GLOBALRESPONSE = vlmap::HoldWindow().Run(); }
