/*
 * Runs a small modal question whose answer goes straight into the APL buffer, with a bool telling
 * the caller whether a status button was pressed. A fiscal period is looked up in GLF when the
 * window opens and again whenever the user enters a number or presses Refresh. Each successful
 * lookup passes through take(), which copies the period to the screen fields and to APL and
 * decides whether Historical may be pressed. The status buttons all end in choose(), which marks
 * the answer and closes the window.
 */
#include "vlmap/aging/pay_status_dialog.h"

#include <cstdint>
#include <string>

#include "runtime/text.h"
#include "suite/data/gl_files.h"
#include "suite/data/report_files.h"
#include "vlmap/frame/module_window.h"

namespace vlmap {

namespace {

using cl::Level;

// Historical is declared disabled, so it stays unavailable until take() has found a period on
// file.
const rt::WindowDecl kDialog = [] {
    using enum rt::ControlKind;
    return rt::WindowDecl{
        .title = "Posted Invoice Analysis",
        .procedure = "OopsWindow",
        .icon = "ap.ico",
        .font = {.name = "Segoe UI", .size = 9},
        .at = {0, 0, 230, 112},
        .controls = {
            {.kind = String, .use = "?Select", .text = "Please select a default pay status.", .at = {10, 8, 210, 10}},
            {.kind = String, .use = "?Why", .text = "No listing is possible without selecting a pay status.",
             .at = {10, 20, 210, 10}},
            {.kind = Prompt, .use = "?OopsFiscalPeriod:Prompt", .text = "Fiscal Period:", .at = {10, 38, 50, 10}},
            {.kind = Entry, .use = "?OopsFiscalPeriod", .at = {62, 38, 50, 10}, .picture = "@n13"},
            {.kind = String, .use = "?OopsFiscalPeriodLabel", .at = {116, 38, 60, 10}, .picture = "@s10"},
            {.kind = Button, .use = "?Refresh", .at = {180, 36, 14, 14}, .tip = "Refresh", .icon = "Refresh.ico"},
            {.kind = Button, .use = "?OpenAndReady", .text = "&Open and Ready", .at = {10, 60, 66, 14}},
            {.kind = Button, .use = "?Paid", .text = "&Paid", .at = {80, 60, 66, 14}},
            {.kind = Button, .use = "?Unposted", .text = "&Unposted", .at = {150, 60, 66, 14}},
            {.kind = Button, .use = "?Historical", .text = "&Historical", .at = {10, 80, 66, 14},
             .flags = rt::ControlFlag::Disabled},
            {.kind = Button, .use = "?Other", .text = "&Other", .at = {80, 80, 66, 14}},
        }};
}();

class PayStatusDialog : public ModuleWindow {
public:
    PayStatusDialog() : ModuleWindow(kDialog, {.toolbar = false}) {}

    // Stays false unless choose() runs, so closing the window by any other route counts as no
    // answer.
    bool chosen = false;

protected:
    Level SetUp() override {
        // The controls are tied to the members themselves, so a changed period_ or label_ shows
        // after the next window.display().
        window.bind("?OopsFiscalPeriod", period_);
        window.bind("?OopsFiscalPeriodLabel", label_);
        return Level::Benign;
    }

    // The period the format names, when it is on file.
    void WindowOpened() override {
        GLF.CLEAR();
        GLF.FiscalPeriod = static_cast<std::uint16_t>(APL.RefFrom.value().toInt());
        // There is no fallback to another period here: on a miss period_ stays 0, the label stays
        // blank and Historical stays disabled.
        if (GLF.GET(GLF.key("KEYFISCALPERIODUP")) == 0) take();
        window.display();
    }

    std::vector<OnAccepted> Accepted() override {
        // Open and Ready is the one button that sets two flags, hence the optional second argument
        // of choose().
        return {{"?OpenAndReady", [this] { choose(APL.PayStatusOpen, &APL.PayStatusReady); }},
                {"?Paid", [this] { choose(APL.PayStatusPaid); }},
                {"?Unposted", [this] { choose(APL.PayStatusUnposted); }},
                {"?Historical", [this] { choose(APL.PayStatusAsOf); }},
                {"?Other", [this] { window.post(rt::ev::CloseWindow); }},
                {"?OopsFiscalPeriod", [this] { refresh(); }},
                {"?Refresh", [this] { refresh(); }}};
    }

private:
    void choose(std::uint8_t& status, std::uint8_t* also = nullptr) {
        // The references point into the APL buffer, so the flag is set there directly; the other
        // status flags are left as they were.
        status = 1;
        if (also) *also = 1;
        chosen = true;
        window.post(rt::ev::CloseWindow);
    }

    // The period typed, or the latest one when none is on file by that number.
    void refresh() {
        // One key serves both steps: the exact lookup, and the fallback, where reading from its
        // start gives the highest number first.
        const rt::KeyRef latestFirst = GLF.key("KEYFISCALPERIODDOWN");
        GLF.CLEAR();
        GLF.FiscalPeriod = static_cast<std::uint16_t>(period_);
        bool found = GLF.GET(latestFirst) == 0;
        if (!found) {
            GLF.CLEAR();
            // SET without a value starts at the front of the key. With periods 201 and 202 on
            // file, typing 205 misses above and this reads 202.
            found = GLF.SET(latestFirst) == 0 && GLF.NEXT() == 0;
        }
        if (found)
            take();
        else {
            label_ = "";
            // Reached when the fallback read gives nothing either. The typed number stays on
            // screen and APL.RefFrom keeps its earlier value, so Historical must not be offered.
            window.control("?Historical").disabled = true;
        }
        window.display();
    }

    // The period in the GLFISCAL buffer becomes the format's.
    void take() {
        period_ = GLF.FiscalPeriod;
        label_ = rt::cutChars(GLF.Description.str(), 10);
        // Written as soon as a period is found, not when a button is pressed, so the format keeps
        // it whichever way the window closes.
        APL.RefFrom = rt::Decimal(static_cast<std::int64_t>(GLF.FiscalPeriod));
        // Assigned both ways, so finding a period also re-enables the button after an earlier
        // miss, except for formats "De" and "Ag".
        window.control("?Historical").disabled = APL.ReportFormat == "De" || APL.ReportFormat == "Ag";
    }

    std::int64_t period_ = 0;
    rt::Text<10> label_;
};

}  // namespace

bool AskPayStatus() {
    PayStatusDialog dialog;
    dialog.Run();
    return dialog.chosen;
}

}  // namespace vlmap
