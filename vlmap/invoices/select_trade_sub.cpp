// SelectTradeSub: one button per invoice type; the answer is the module's
// InvoiceEntryType, read by the batch browse.

#include "vlmap/invoices/select_trade_sub.h"

#include <string>

#include "classlib/requests.h"
#include "runtime/window/keys.h"
#include "suite/data/access.h"
#include "suite/data/globals.h"
#include "vlmap/batches/services.h"
#include "vlmap/frame/module_window.h"

namespace vlmap {
namespace {

const rt::WindowDecl kTypeWindow = [] {
    using enum rt::ControlKind;
    return rt::WindowDecl{
        .title = "Invoice Type",
        .procedure = "SelectTradeSub",
        .icon = "ap.ico",
        .font = {.name = "Segoe UI", .size = 9},
        .at = {0, 0, 150, 80},
        .alerts = {rt::keys::Up, rt::keys::Down},
        .controls = {
            {.kind = Button, .use = "?Trade", .text = "&Trade Invoice", .at = {20, 8, 110, 16}},
            {.kind = Button, .use = "?Subcontract", .text = "&Subcontract Invoice", .at = {20, 30, 110, 16}},
            {.kind = Button, .use = "?Retention", .text = "&Retention Payment Invoice", .at = {20, 52, 110, 16}},
        }};
}();

struct TypeButton {
    const char* use;
    const char* type;
};
constexpr TypeButton kButtons[] = {{"?Trade", "T"}, {"?Subcontract", "S"}, {"?Retention", "R"}};

class TypeWindow : public ModuleWindow {
public:
    TypeWindow() : ModuleWindow(kTypeWindow, {.toolbar = false}) { files.Add(Access.APBATCH); }

protected:
    // Whatever closes the window without a button answers no invoice, so the
    // caller never opens the form of an earlier answer.
    cl::Level SetUp() override {
        InvoiceEntryType = "";
        return cl::Level::Benign;
    }

    void Ready() override {
        const std::string preselected = PreselectedInvoiceType.str();
        for (const TypeButton& b : kButtons)
            if (preselected == b.type && std::string(b.type) != "T") window.select(control(b.use));
    }

    std::vector<OnAccepted> Accepted() override {
        std::vector<OnAccepted> rows;
        for (const TypeButton& b : kButtons) rows.push_back({b.use, [this, b] { choose(b.type); }});
        return rows;
    }

    // Up and Down step through the buttons as Shift+Tab and Tab do.
    void TakeAlertKey(int key) override {
        const int focused = window.focus();
        int at = 0;
        for (int i = 0; i < 3; ++i)
            if (focused == control(kButtons[i].use)) at = i;
        if (key == rt::keys::Up) window.select(control(kButtons[(at + 2) % 3].use));
        if (key == rt::keys::Down) window.select(control(kButtons[(at + 1) % 3].use));
    }

private:
    void choose(const char* type) {
        if (std::string(type) == "T") REPORTFILTER = "";
        InvoiceEntryType = type;
        SetResponse(cl::RequestCompleted);
    }
};

}  // namespace
}  // namespace vlmap

void SelectTradeSub() { GLOBALRESPONSE = vlmap::TypeWindow().Run(); }
