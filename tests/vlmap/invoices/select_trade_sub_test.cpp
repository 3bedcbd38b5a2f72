// "Invoice Type": which button has the focus, what each answer leaves, and
// that Esc or the close box answer no invoice.

#include <barrier>
#include <functional>
#include <string>
#include <thread>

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
        EXPECT_EQ(vlmap::InvoiceEntryType.str(), c.answer);
        EXPECT_EQ(REPORTFILTER.str(), c.filterAfter);
    }
}

// Two users asking for an invoice type at once: each window offers its own
// batch's default, and the second window's opening (which blanks the answer)
// does not take the answer the first user gave before the browse reads it.
TEST_F(InvoiceType, EachThreadAsksAndAnswersForItself) {
    std::barrier offered(2), answered(2), bothDone(2);
    struct Seen {
        int focused = 0, expected = -1;
        std::string answer = "unset", failure;
    };
    Seen seen[2];
    auto ask = [&](int k, const char* preselected, const char* button) {
        try {
            rt::ScriptedUser own;
            rt::ThreadUserPort ownPort(own);
            vlmap::PreselectedInvoiceType = preselected;
            offered.arrive_and_wait();
            if (k == 1) answered.arrive_and_wait();  // the first user has answered
            own.window("Invoice Type").inspect([&](rt::Window& w) {
                seen[k].focused = w.focus();
                seen[k].expected = w.number(button);
            });
            if (k == 0) own.press(button);
            else own.key(rt::keys::Esc);
            SelectTradeSub();
            if (k == 0) answered.arrive_and_wait();
            bothDone.arrive_and_wait();
            seen[k].answer = vlmap::InvoiceEntryType.str();
        } catch (const std::exception& e) {
            seen[k].failure = e.what();
        }
    };
    std::thread first(ask, 0, "S", "?Subcontract");
    std::thread second(ask, 1, "R", "?Retention");
    first.join();
    second.join();
    for (const Seen& s : seen) {
        EXPECT_EQ(s.failure, "");
        EXPECT_EQ(s.focused, s.expected);
    }
    EXPECT_EQ(seen[0].answer, "S");
    EXPECT_EQ(seen[1].answer, "");
}

}  // namespace
}  // namespace invoicetest
