// SwapPaperWindowAP: what to do with the printer around a check printed from
// an invoice form.

#include "vlmap/invoices/swap_paper_window_ap.h"

#include "suite/data/globals.h"
#include "vlmap/frame/module_window.h"
#include "vlmap/frame/road/print_setup.h"
#include "vlmap/invoices/invoice_values.h"

namespace vlmap {
namespace {

const rt::WindowDecl kSwapPaperWindow = [] {
    using enum rt::ControlKind;
    using enum rt::ControlFlag;
    return rt::WindowDecl{
        .title = "Swap Paper",
        .procedure = "SwapPaperWindowAP",
        .icon = "ap.ico",
        .font = {.name = "Segoe UI", .size = 9},
        .at = {0, 0, 300, 110},
        .controls = {
            {.kind = String, .use = "?Heading", .at = {8, 8, 284, 10}, .flags = Hidden},
            {.kind = String, .use = "?Instruction1", .at = {20, 26, 272, 20}, .flags = Hidden},
            {.kind = Button, .use = "?PrintSetup", .text = "Print Setup", .at = {8, 54, 60, 20}, .icon = "printer.ico"},
            {.kind = String, .use = "?Instruction2", .at = {72, 54, 224, 20}, .flags = Hidden},
            {.kind = Button, .use = "?Continue", .text = "&Continue", .at = {120, 86, 60, 14}, .flags = DefaultButton},
        }};
}();

struct SwapTexts {
    const char *mode, *title, *heading, *first, *second;
};
constexpr SwapTexts kSwapTexts[] = {
    {"C", "Switch to Check Stock!", "Before printing checks make sure you do one of the following:",
     "Insert blank checks into the printer for check printing",
     "Press the Print Setup button and switch to another printer which has blank checks."},
    {"P", "Switch to Plain Paper!", "Now that all checks have been printed, you must do one of the following:",
     "Remove checks from the printer and replace them with plain paper for reports.",
     "Press the Print Setup button and switch to another printer which has plain paper for reports."},
};

class SwapPaperWindow : public ModuleWindow {
public:
    SwapPaperWindow() : ModuleWindow(kSwapPaperWindow, {.toolbar = false, .helpTopic = "html/AP_Invoices.htm"}) {}

protected:
    void WindowOpened() override {
        for (const SwapTexts& t : kSwapTexts) {
            if (PaperSwapMode != t.mode) continue;
            window.title = t.title;
            show("?Heading", t.heading);
            show("?Instruction1", t.first);
            show("?Instruction2", t.second);
        }
    }

    std::vector<OnAccepted> Accepted() override {
        return {{"?PrintSetup", [] { AskPrinter("Print Setup"); }},
                {"?Continue", [this] { SetResponse(cl::RequestCompleted); }}};
    }

private:
    void show(const char* use, const char* text) {
        rt::Control& c = window.control(use);
        c.text = text;
        c.hidden = false;
    }
};

}  // namespace
}  // namespace vlmap

void SwapPaperWindowAP() { GLOBALRESPONSE = vlmap::SwapPaperWindow().Run(); }
