// "Invoice Type": which button has the focus, what each answer leaves, and
// that Esc or the close box answer no invoice.

#include <functional>
#include <string>

#include "invoice_fixture.h"
#include "runtime/window/keys.h"
#include "runtime/window/window.h"
#include "suite/data/globals.h"
#include "vlmap/batches/entry_values.h"
#include "vlmap/invoices/select_trade_sub.h"

namespace invoicetest {
namespace {

using InvoiceType = InvoiceTest;

TEST_F(InvoiceType, TheAnswerFollowsTheButtonOrTheKey) {
    struct Case {
        const char* name;
        const char* preselected;
        const char* focused;  // the button focused when the window opens
        std::function<void(rt::ScriptedUser&)> act;
        const char* answer;
        const char* filterAfter;
    };
    const Case cases[] = {
        {"Enter on the batch's retention default", "R", "?Retention", [](auto& u) { u.key(rt::keys::Enter); }, "R",
         "kept"},
        {"subcontract default, Enter", "S", "?Subcontract", [](auto& u) { u.key(rt::keys::Enter); }, "S", "kept"},
        {"trade blanks the filter", "S", "?Subcontract", [](auto& u) { u.press("?Trade"); }, "T", ""},
        {"subcontract keeps the filter", "T", "?Trade", [](auto& u) { u.press("?Subcontract"); }, "S", "kept"},
        {"retention by its button", "", "?Trade", [](auto& u) { u.press("?Retention"); }, "R", "kept"},
        {"Down then Enter", "T", "?Trade", [](auto& u) { u.key(rt::keys::Down).key(rt::keys::Enter); }, "S",
         "kept"},
        {"Up from the first goes round to the last", "T", "?Trade",
         [](auto& u) { u.key(rt::keys::Up).key(rt::keys::Enter); }, "R", "kept"},
        {"Esc after a trade invoice", "T", "?Trade", [](auto& u) { u.key(rt::keys::Esc); }, "", "kept"},
        {"close box after a trade invoice", "S", "?Subcontract", [](auto& u) { u.close(); }, "", "kept"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        vlmap::PreselectedInvoiceType = c.preselected;
        vlmap::InvoiceEntryType = "T";
        REPORTFILTER = "kept";
        user.window("Invoice Type").inspect([&](rt::Window& w) {
            EXPECT_EQ(w.focus(), w.number(c.focused));
        });
        c.act(user);
        SelectTradeSub();
        EXPECT_EQ(vlmap::InvoiceEntryType().str(), c.answer);
        EXPECT_EQ(REPORTFILTER.str(), c.filterAfter);
    }
}

}  // namespace
}  // namespace invoicetest
