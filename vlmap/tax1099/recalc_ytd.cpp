// RecalcYTD: "Recalculate Balances", a year and two buttons; it reads and
// writes no file.

#include "runtime/date.h"
#include "suite/data/globals.h"
#include "vlmap/frame/module_window.h"
#include "vlmap/tax1099/tax1099_state.h"
#include "vlmap/tax1099/update_ap_hist.h"

namespace vlmap::tax1099 {

namespace {

using cl::Level;

// Built by a lambda called on the spot, so the using enum stays local and the finished declaration
// can be const. The use names are the keys SetUp looks up, so rename them in both places.
const rt::WindowDecl kRecalcWindow = [] {
    using enum rt::ControlKind;
    return rt::WindowDecl{
        .title = "Recalculate Balances",
        .procedure = "RecalcYTD",
        .icon = "ap.ico",
        .font = {.name = "Segoe UI", .size = 9},
        .at = {0, 0, 200, 80},
        .controls = {
            {.kind = Prompt, .use = "?Explain",
             .text = "This program will recalculate Year to Date Paid balances in each vendor record. ",
             .at = {8, 6, 184, 20}},
            {.kind = Prompt, .use = "?RecalcYear:Prompt", .text = "Recalculate for the year of :",
             .at = {8, 32, 100, 10}},
            {.kind = Entry, .use = "?RecalcYear", .at = {112, 31, 30, 11}, .picture = "@n_4b"},
            {.kind = Button, .use = "?Proceed", .text = "&Proceed", .at = {84, 58, 52, 14}},
            {.kind = Button, .use = "?Cancel", .text = "&Cancel", .at = {140, 58, 52, 14}},
        }};
}();

class RecalcWindow : public ModuleWindow {
public:
    RecalcWindow() : ModuleWindow(kRecalcWindow, {.enterAsTab = true, .toolbar = false}) {}

protected:
    // Offers the previous calendar year each time the window opens: run in March 2024 it shows
    // 2023. A year typed earlier is overwritten, not kept as the default.
    Level SetUp() override {
        RecalcYear = static_cast<std::uint16_t>(rt::YEAR(rt::TODAY()) - 1);
        window.bind("?RecalcYear", RecalcYear);
        OkControl = control("?Proceed");
        CancelControl = control("?Cancel");
        return Level::Benign;
    }
};

}  // namespace

// Each thread has its own year, starting at 0 until SetUp fills it in.
thread_local std::uint16_t RecalcYear = 0;

}  // namespace vlmap::tax1099

// The window is a temporary that lives until the assignment ends; its answer is narrowed to one
// byte for the caller to read in GLOBALRESPONSE.
void RecalcYTD() { GLOBALRESPONSE = static_cast<uint8_t>(vlmap::tax1099::RecalcWindow().Run()); }
