// Enter and the arrow keys as Tab and Shift+Tab: which keys each kind of
// control hands over and which it keeps, the excluded OK button, and a
// window whose switch is off.

#include "vlmap/frame/enter_tab.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "runtime/ui/scripted_user.h"
#include "runtime/window/keys.h"
#include "runtime/window/run_window.h"
#include "runtime/window/window.h"

namespace {

using namespace rt;
using enum ControlKind;
using enum ControlFlag;

// The order of the controls is the tab order that the case tables below rely on, so inserting or
// moving one changes their expected neighbours. Two details matter: ?OK carries DefaultButton,
// which is why Enter presses it from other controls once the switch is off, and the two radios
// hang off ?Type, so the stops after ?Print are ?Type:T and ?Type:S rather than ?Type itself.
const WindowDecl kForm{
    .title = "Remit-To Address",
    .controls = {
        {.kind = Entry, .use = "?Name", .picture = "@s30"},
        {.kind = Prompt, .use = "?Code:Prompt", .text = "Code:"},
        {.kind = Entry, .use = "?Code", .picture = "@s10"},
        {.kind = TextBox, .use = "?Notes"},
        {.kind = Spin, .use = "?Days", .picture = "@n3", .range = {0, 99}},
        {.kind = Combo, .use = "?Terms", .picture = "@s20", .from = "Net 10|Net 30|Net 60"},
        {.kind = DropList, .use = "?State", .picture = "@s2", .from = "AK|AL|AZ"},
        {.kind = List, .use = "?List", .at = {0, 0, 100, 40}, .from = "Ann|Bob|Cy",
         .columns = {{.header = "Contact", .width = 60}}},
        {.kind = Button, .use = "?Print", .text = "&Print"},
        {.kind = Option, .use = "?Type"},
        {.kind = Radio, .use = "?Type:T", .text = "Trade", .parent = "?Type", .value = "T"},
        {.kind = Radio, .use = "?Type:S", .text = "Subcontract", .parent = "?Type", .value = "S"},
        {.kind = Check, .use = "?Active", .text = "Active"},
        {.kind = Button, .use = "?OK", .text = "&OK", .flags = DefaultButton},
        {.kind = Button, .use = "?Cancel", .text = "Cancel"},
    }};

// A window procedure with its Enter-as-Tab switch: the helper gets each event
// first, as the window manager's TakeEvent gives it.
struct Form {
    bool enterAsTab = true;
    bool keepListArrows = false;
    bool setAlerts = true;  // false: TakeEvent is asked before SetAlerts ran
    std::vector<std::pair<std::string, std::string>> tabStops;  // control, next
    std::string name, code, notes, terms, state, type = "T";
    // days starts at 5, inside the spin's range of 0 to 99, so a single Up shows up as 6.
    int days = 5, active = 0;
    std::vector<std::string> pressed;  // buttons accepted
    int taken = 0;                     // events the helper took

    // Binds the variables, opens the window, registers the tab stops and the excluded button, and
    // only then calls SetAlerts. The loop runs until the user's script closes the window, and the
    // results stay in the members for the test to read.
    void run() {
        vlmap::EnterTabClass enterTab;
        Window w(kForm);
        w.bind("?Name", name);
        w.bind("?Code", code);
        w.bind("?Notes", notes);
        w.bind("?Days", days);
        w.bind("?Terms", terms);
        w.bind("?State", state);
        w.bind("?Type", type);
        w.bind("?Active", active);
        w.open();
        if (enterAsTab && setAlerts) {
            for (const auto& [control, next] : tabStops) enterTab.AddTabStop(w.number(control), w.number(next));
            enterTab.AddExcludedControl(w.number("?OK"));
            enterTab.SetAlerts(w, keepListArrows);
        }
        while (w.accept()) {
            const Event& e = w.event();
            // The switch is tested first, so with it off the helper is not asked about a single
            // event. An event it takes skips the button check below.
            if (enterAsTab && enterTab.TakeEvent()) {
                ++taken;
                continue;
            }
            // The test on the kind keeps acceptances of entries, check boxes and the like out of
            // the list.
            if (e.code == ev::Accepted && w.control(e.control).kind() == Button)
                pressed.push_back(w.control(e.control).useName());
        }
        w.close();
    }
};

// The lambda holds its own copy of the name because it runs later, while the window plays the
// script, when this function's parameter is gone.
std::function<void(Window&)> focusOn(std::string control) {
    return [=](Window& w) { w.select(w.number(control)); };
}

// Compares use names rather than control numbers, so a failure tells which control had the focus.
std::function<void(Window&)> expectFocus(std::string control) {
    return [=](Window& w) { EXPECT_EQ(w.control(w.focus()).useName(), control); };
}

// One key press: the focus is put on `from`, the key is sent, and the focus must then be on `to`.
// A null `pressed` is a check too: no button may have been accepted.
struct Case {
    const char* from;
    int key;
    const char* to;
    const char* pressed = nullptr;  // a button the key pressed
};

// The script and its port must exist before run() opens the window. The form comes in by reference
// so that the caller can set its switches first and its pressed buttons can be read afterwards.
void play(const Case& c, Form& form) {
    SCOPED_TRACE(std::string(c.from) + " " + keys::name(c.key));
    ScriptedUser user;
    user.window("Remit-To Address").inspect(focusOn(c.from)).key(c.key).inspect(expectFocus(c.to)).close();
    ThreadUserPort port(user);
    form.run();
    EXPECT_EQ(form.pressed, c.pressed ? std::vector<std::string>{c.pressed} : std::vector<std::string>{});
}

TEST(EnterTab, EachKindOfControlHandsOverItsKeysAndKeepsTheOthers) {
    using namespace keys;
    // A row whose `from` and `to` are the same shows a key the control keeps. The combo keeps all
    // the arrows tried here, while the drop list keeps Down but gives up Right, and the list gives
    // up both Left and Right. The two radios are separate stops for Enter, yet Down stays with
    // them.
    const Case cases[] = {
        {"?Name", Enter, "?Code"},  // the prompt between takes no focus
        {"?Name", Down, "?Code"},
        {"?Code", Up, "?Name"},
        {"?Notes", Enter, "?Notes"},  // a new line, not the default button
        {"?Days", Enter, "?Terms"},
        {"?Days", Up, "?Days"},
        {"?Terms", Enter, "?State"},
        {"?Terms", Down, "?Terms"},
        {"?Terms", Left, "?Terms"},
        {"?Terms", Right, "?Terms"},
        {"?State", Enter, "?List"},
        {"?State", Down, "?State"},
        {"?State", Right, "?List"},
        {"?List", Enter, "?Print"},
        {"?List", Right, "?Print"},
        {"?List", Left, "?State"},
        {"?List", Down, "?List"},
        {"?Print", Enter, "?Print", "?Print"},
        {"?Print", Up, "?List"},
        {"?Print", Left, "?List"},
        {"?Print", Down, "?Type:T"},
        {"?Print", Right, "?Type:T"},
        {"?Type:T", Enter, "?Type:S"},
        {"?Type:T", Down, "?Type:T"},
        {"?Active", Enter, "?OK"},
        {"?Active", Up, "?Type:S"},
        {"?Active", Right, "?OK"},
        {"?OK", Down, "?OK"},  // excluded: every key keeps its meaning
        {"?OK", Left, "?OK"},
        {"?OK", Enter, "?OK", "?OK"},
        {"?Cancel", Up, "?OK"},
    };
    for (const Case& c : cases) {
        // A fresh form for each row, so that buttons pressed and values changed by one key don't
        // reach the next.
        Form form;
        play(c, form);
    }
}

// The table above shows only that the focus stays; this shows that the kept keys also do their
// work. Up takes the spin from 5 to 6, one Down in the empty combo picks Net 10, and two Downs in
// the empty drop list pass AK and stop at AL.
TEST(EnterTab, ArrowKeysLeftToAControlKeepTheirOwnMeaning) {
    ScriptedUser user;
    user.window("Remit-To Address")
        .inspect(focusOn("?Days")).key(keys::Up)
        .inspect(focusOn("?Terms")).key(keys::Down)
        .inspect(focusOn("?State")).key(keys::Down).key(keys::Down)
        .inspect(focusOn("?List")).key(keys::Down).key(keys::Down)
        .inspect([](Window& w) { EXPECT_EQ(w.control("?List").list().selected, 2); })
        .close();
    ThreadUserPort port(user);
    Form form;
    form.run();
    EXPECT_EQ(form.days, 6);
    EXPECT_EQ(form.terms, "Net 10");
    EXPECT_EQ(form.state, "AL");
}

TEST(EnterTab, KeepListArrowsLeavesLeftAndRightToLists) {
    // Without keepListArrows, Right on ?List moves on to ?Print. Enter must still do so with it,
    // since the option concerns the arrows alone.
    for (const Case& c : {Case{"?List", keys::Right, "?List"}, Case{"?State", keys::Left, "?State"},
                          Case{"?List", keys::Enter, "?Print"}}) {
        Form form;
        form.keepListArrows = true;
        play(c, form);
    }
}

TEST(EnterTab, WithTheSwitchOffEnterAndTheArrowsKeepTheRuntimesMeaning) {
    // ?Notes is the telling row: here Enter presses ?OK, whereas with the switch on it stays in
    // the text box as a new line.
    for (const Case& c : {Case{"?Name", keys::Enter, "?Name", "?OK"}, Case{"?Name", keys::Down, "?Name"},
                          Case{"?Print", keys::Right, "?Print"}, Case{"?Notes", keys::Enter, "?Notes", "?OK"}}) {
        Form form;
        form.enterAsTab = false;
        play(c, form);
    }
}

TEST(EnterTab, TabStopsOfItsOwnTakeTabAndShiftTabFromTheWindowsOrder) {
    const Case cases[] = {
        {"?Name", keys::Tab, "?Active"},
        {"?Name", keys::Enter, "?Active"},  // Enter is Tab
        {"?Active", keys::Shift | keys::Tab, "?Name"},
        {"?Active", keys::Tab, "?OK"},  // no pair of its own: the window's order
        {"?Code", keys::Tab, "?Notes"},
        {"?Code", keys::Shift | keys::Tab, "?Name"},
        {"?Print", keys::Tab, "?OK"},
        {"?Print", keys::Shift | keys::Tab, "?State"},
        {"?OK", keys::Shift | keys::Tab, "?Active"},  // excluded: the window's order
    };
    for (const Case& c : cases) {
        Form form;
        // Each pair works in both directions. ?Print is the second of one pair and the first of
        // another, so Tab goes to ?OK and Shift+Tab to ?State. ?OK also ends a pair, but being
        // excluded it goes back to ?Active, its neighbour in the window, and not to ?Print.
        form.tabStops = {{"?Name", "?Active"}, {"?Print", "?OK"}, {"?State", "?Print"}};
        play(c, form);
    }
}

// A control made after SetAlerts that alerts the arrows and Tab itself (the
// entry over a cell edited in place) gets them, and the focus stays.
TEST(EnterTab, AControlMadeAfterSetAlertsKeepsTheKeysItAlerted) {
    ScriptedUser user;
    user.window("Remit-To Address")
        .inspect([](Window& w) { w.select(w.number("?Cell")); })
        .key(keys::Up)
        .key(keys::Down)
        .key(keys::Tab)
        .inspect(expectFocus("?Cell"))
        .close();
    ThreadUserPort port(user);
    vlmap::EnterTabClass enterTab;
    Window w(kForm);
    w.open();
    // SetAlerts has to come before create here, because the case under test is a control that was
    // absent when the helper set its alerts.
    enterTab.SetAlerts(w);
    Control& cell = w.create(Entry);
    w.rename(cell.number(), "?Cell");
    cell.setWidth(40);
    cell.setHeight(10);
    cell.hidden = false;
    for (int key : {keys::Up, keys::Down, keys::Tab}) cell.alert(key);
    std::vector<std::string> reached;
    while (w.accept()) {
        if (enterTab.TakeEvent()) continue;
        if (w.event().code == ev::AlertKey && w.event().control == cell.number())
            reached.push_back(keys::name(w.keyCode()));
    }
    w.close();
    EXPECT_EQ(reached, (std::vector<std::string>{"Up", "Down", "Tab"}));
}

TEST(EnterTab, TakesNothingBeforeSetAlerts) {
    WindowDecl decl = kForm;
    // Alerting the keys in the declaration makes them arrive as AlertKey events although SetAlerts
    // never ran.
    decl.controls[0].alerts = {keys::Enter, keys::Down};  // the window's own keys
    ScriptedUser user;
    user.window("Remit-To Address").inspect(focusOn("?Name")).key(keys::Enter).key(keys::Down)
        .inspect(expectFocus("?Name")).close();
    ThreadUserPort port(user);
    vlmap::EnterTabClass enterTab;
    Window w(decl);
    int alertKeys = 0;
    vlmtest::runWindow(w, [&](const Event& e) {
        EXPECT_FALSE(enterTab.TakeEvent());
        if (e.code == ev::AlertKey) ++alertKeys;
    });
    // The count also proves that the events came at all; without them the EXPECT_FALSE in the loop
    // would show little.
    EXPECT_EQ(alertKeys, 2) << "both keys reach the window";
}

}  // namespace
