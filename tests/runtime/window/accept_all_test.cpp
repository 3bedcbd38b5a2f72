// The accept-all pass a form runs when OK is pressed: every field accepted
// again in window order, the handlers able to tell they are in the pass, and
// the ways a pass ends early.

#include <gtest/gtest.h>

#include "runtime/decimal.h"
#include "runtime/text.h"
#include "runtime/ui/scripted_user.h"
#include "runtime/window/run_window.h"
#include "runtime/window/window.h"

namespace {

using namespace rt;
using enum ControlKind;
using enum ControlFlag;

const WindowDecl kForm{
    .title = "Invoice Entry",
    .controls = {
        {.kind = Entry, .use = "?Job", .picture = "@s10", .flags = Required},
        {.kind = Prompt, .use = "?Prompt1", .text = "Amount"},
        {.kind = Entry, .use = "?Amount", .picture = "@n-12.2"},
        {.kind = Entry, .use = "?Hidden", .picture = "@s10", .flags = Hidden},
        {.kind = Entry, .use = "?Shown", .picture = "@s10", .flags = ReadOnly},
        {.kind = Check, .use = "?Prepaid", .text = "Paid by Hand Check"},
        {.kind = Option, .use = "?Kind"},
        {.kind = Radio, .use = "?Kind:T", .text = "Trade", .parent = "?Kind", .value = "T"},
        {.kind = Radio, .use = "?Kind:S", .text = "Subcontract", .parent = "?Kind", .value = "S"},
        {.kind = Button, .use = "?OK", .text = "&OK"},
    }};

struct Invoice {
    Text<10> Job;
    Dec<15, 2> Amount;
    Text<10> Hidden;
    Text<10> Shown;
    int Prepaid = 0;
    Text<1> Kind = "T";
};

// The form: OK starts the pass; the amount's handler refuses a negative
// amount with a message (outside the pass) or silently (in it).
struct InvoiceForm {
    Invoice inv;
    std::vector<std::string> accepted;  // "?Amount" or "?Amount (pass)"
    bool completed = false;

    void run() {
        Window w(kForm);
        w.bind("?Job", inv.Job);
        w.bind("?Amount", inv.Amount);
        w.bind("?Hidden", inv.Hidden);
        w.bind("?Shown", inv.Shown);
        w.bind("?Prepaid", inv.Prepaid);
        w.bind("?Kind", inv.Kind);
        vlmtest::runWindow(w, [&](const Event& e) {
            if (e.code == ev::Completed) {
                completed = true;
                w.post(ev::CloseWindow);
            }
            if (e.code != ev::Accepted) return;
            if (e.control == w.number("?OK")) return w.acceptAll();
            accepted.push_back(w.control(e.control).useName() + (w.inAcceptAll() ? " (pass)" : ""));
            if (e.control == w.number("?Amount") && inv.Amount.value() < Decimal(0)) {
                if (!w.inAcceptAll()) MESSAGE("The amount may not be negative.", "Invalid Amount");
                w.select(e.control);
            }
        });
    }
};

TEST(AcceptAll, OkReacceptsEveryFieldTheUserCouldChangeInWindowOrder) {
    ScriptedUser user;
    user.window("Invoice Entry")
        .type("?Amount", "1,250.5")
        .type("?Job", "J-100")
        .choose("?Kind", "Subcontract")
        .press("?OK");
    ThreadUserPort port(user);
    InvoiceForm form;
    form.run();
    EXPECT_EQ(form.accepted, (std::vector<std::string>{"?Amount", "?Job", "?Kind", "?Job (pass)", "?Amount (pass)",
                                                       "?Prepaid (pass)", "?Kind (pass)"}))
        << "hidden and read-only fields are not accepted again";
    EXPECT_TRUE(form.completed);
    EXPECT_EQ(form.inv.Amount.value(), Decimal::fromText("1250.50"));
    EXPECT_EQ(form.inv.Kind, "S");
    EXPECT_EQ(form.inv.Prepaid, 0);
    EXPECT_TRUE(user.finished()) << user.pendingSteps();
}

TEST(AcceptAll, AHandlerThatSelectsItsFieldEndsThePassWithoutCompleted) {
    ScriptedUser user;
    user.window("Invoice Entry")
        .type("?Job", "J-100")
        .inspect([](Window& w) { w.control("?Amount").text = "-5.00"; })  // as if typed without leaving
        .press("?OK")
        .inspect([](Window& w) { EXPECT_EQ(w.focus(), w.number("?Amount")); })
        .type("?Amount", "-5")
        .answer(1, "negative")
        .type("?Amount", "7")
        .press("?OK");
    ThreadUserPort port(user);
    InvoiceForm form;
    form.run();
    EXPECT_TRUE(form.completed);
    EXPECT_EQ(form.inv.Amount.value(), Decimal(7));
    auto passes = std::count(form.accepted.begin(), form.accepted.end(), "?Amount (pass)");
    EXPECT_EQ(passes, 2) << "the first pass stopped at the amount, the second went through";
    EXPECT_EQ(std::count(form.accepted.begin(), form.accepted.end(), "?Prepaid (pass)"), 1);
}

TEST(AcceptAll, ABlankRequiredFieldEndsThePassWithTheFocusOnIt) {
    ScriptedUser user;
    user.window("Invoice Entry")
        .type("?Amount", "10")
        .press("?OK")
        .inspect([](Window& w) {
            EXPECT_EQ(w.focus(), w.number("?Job"));
            EXPECT_FALSE(w.inAcceptAll());
        })
        .close();
    ThreadUserPort port(user);
    InvoiceForm form;
    form.run();
    EXPECT_FALSE(form.completed);
    EXPECT_EQ(form.accepted, std::vector<std::string>{"?Amount"}) << "no field was accepted in the pass";
}

TEST(AcceptAll, TextThatDoesNotReadIsRejectedAndKeepsItsVariable) {
    ScriptedUser user;
    user.window("Invoice Entry")
        .type("?Job", "J-1")
        .type("?Amount", "12")
        .type("?Amount", "twelve")
        .inspect([](Window& w) {
            EXPECT_EQ(w.control("?Amount").text, "twelve") << "the typed text stays for the user to mend";
        })
        .press("?OK")
        .close();
    ThreadUserPort port(user);
    InvoiceForm form;
    form.run();
    EXPECT_EQ(form.inv.Amount.value(), Decimal(12));
    EXPECT_FALSE(form.completed) << "the pass stops on the text that does not read";
    EXPECT_EQ(form.accepted, (std::vector<std::string>{"?Job", "?Amount", "?Job (pass)"}));
}

// A text that does not read stays shown when the form shows its fields again
// (another field's handler), so OK stops on it rather than saving the value
// shown before; once the program gives the variable another value, that
// value is shown in its place.
TEST(AcceptAll, ATextThatDoesNotReadOutlastsARedisplayUntilItsVariableChanges) {
    InvoiceForm form;
    ScriptedUser user;
    user.window("Invoice Entry")
        .type("?Job", "J-1")
        .type("?Amount", "12")
        .type("?Amount", "9999999999999.99")  // wider than the picture
        .inspect([](Window& w) { w.display(); })
        .inspect([](Window& w) { EXPECT_EQ(w.control("?Amount").text, "9999999999999.99"); })
        .press("?OK")
        .inspect([&form](Window& w) {
            EXPECT_FALSE(form.completed);
            EXPECT_EQ(w.focus(), w.number("?Amount"));
            form.inv.Amount = Decimal(30);
            w.display();
            const std::string& shown = w.control("?Amount").text;
            EXPECT_EQ(CLIP(LEFT(shown, shown.size())), "30.00");
        })
        .press("?OK");
    ThreadUserPort port(user);
    form.run();
    EXPECT_TRUE(form.completed);
    EXPECT_EQ(form.inv.Amount.value(), Decimal(30));
    EXPECT_TRUE(user.finished()) << user.pendingSteps();
}

}  // namespace
