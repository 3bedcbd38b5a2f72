// The toolbar: its buttons act on the list the user went to last (pressing
// that list's buttons, moving its highlight, going to its locator), are
// enabled only while that list offers what they do, and History and Help
// act on the field the user was in.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "classlib/toolbar.h"
#include "classlib/window_manager.h"
#include "runtime/ui/scripted_user.h"
#include "runtime/window/keys.h"
#include "runtime/window/window.h"

namespace {

using enum rt::ControlKind;

rt::ControlDecl list(const char* use) {
    return {.kind = List, .use = use, .at = {0, 0, 100, 40}, .columns = {{.width = 50}}};
}
rt::ControlDecl button(const char* use) { return {.kind = Button, .use = use, .text = use + 1}; }

const rt::WindowDecl kTwoLists{
    .title = "Two Lists",
    .controls = {{.kind = Entry, .use = "?Locator", .picture = "@s20"},
                 list("?List1"),
                 button("?Insert:1"),
                 button("?Change:1"),
                 button("?Delete:1"),
                 list("?List2"),
                 button("?Insert:2"),
                 button("?Change:2"),
                 {.kind = Entry, .use = "?Name", .picture = "@s20"},
                 button("?Toolbar:Insert"),
                 button("?Toolbar:Change"),
                 button("?Toolbar:Delete"),
                 button("?Toolbar:Down"),
                 button("?Toolbar:Bottom"),
                 button("?Toolbar:Locate"),
                 button("?Toolbar:History"),
                 button("?Close")}};

class TwoLists : public cl::WindowManager {
public:
    TwoLists() : WindowManager("TwoLists") {}
    rt::Window window{kTwoLists};
    cl::ToolbarClass toolbar;
    std::vector<std::string> pressed;  // the list buttons pressed
    std::string name = "Typed";

    cl::Level Init() override {
        WindowManager::Init();
        window.bind("?Name", name);
        Open(window);
        for (const char* l : {"?List1", "?List2"})
            for (const char* row : {"a", "b", "c", "d"}) window.control(l).list().rows.push_back({{row}});
        toolbar.Init(*this);
        auto n = [&](const char* use) { return window.number(use); };
        toolbar.AddTarget({.list = n("?List1"), .insert = n("?Insert:1"), .change = n("?Change:1"),
                           .remove = n("?Delete:1"), .locator = n("?Locator")});
        toolbar.AddTarget({.list = n("?List2"), .insert = n("?Insert:2"), .change = n("?Change:2")});
        Reset(true);
        return cl::Level::Benign;
    }
    cl::Level TakeAccepted() override {
        const rt::Control& c = window.control(window.event().control);
        if (c.useName().find(':') != std::string::npos && c.useName().find("Toolbar") == std::string::npos)
            pressed.push_back(c.useName());
        if (c.useName() == "?Close") SetResponse(cl::RequestCompleted);
        return WindowManager::TakeAccepted();
    }
};

class ToolbarTest : public ::testing::Test {
protected:
    void TearDown() override { EXPECT_TRUE(user.finished()) << user.pendingSteps(); }
    rt::ScriptedUser user;
    rt::ThreadUserPort port{user};
    TwoLists w;
};

TEST_F(ToolbarTest, ButtonsActOnTheListTheUserWentToLast) {
    user.window("TwoLists")
        .press("?Toolbar:Insert")  // the first list at first
        .choose("?List2", 1)
        .press("?Toolbar:Change")
        .inspect([](rt::Window& w) { EXPECT_TRUE(w.control("?Toolbar:Delete").disabled); })  // List2 has none
        .press("?Toolbar:Down")
        .inspect([](rt::Window& w) {
            EXPECT_EQ(w.choice(w.number("?List2")), 2);
            EXPECT_EQ(w.focus(), w.number("?List2"));
        })
        .press("?Toolbar:Bottom")
        .inspect([](rt::Window& w) { EXPECT_EQ(w.choice(w.number("?List2")), 4); })
        .choose("?List1", 2)
        .press("?Toolbar:Delete")
        .press("?Toolbar:Locate")
        .inspect([](rt::Window& w) { EXPECT_EQ(w.focus(), w.number("?Locator")); })
        .press("?Close");
    EXPECT_EQ(w.Run(), cl::RequestCompleted);
    EXPECT_EQ(w.pressed, (std::vector<std::string>{"?Insert:1", "?Change:2", "?Delete:1"}));
}

// The buttons follow what the target offers: a disabled Insert disables
// the toolbar's; a hidden list hands the toolbar to the one that can be seen.
TEST_F(ToolbarTest, ButtonsAreEnabledByWhatTheTargetOffers) {
    user.window("TwoLists")
        .inspect([](rt::Window& w) {
            EXPECT_FALSE(w.control("?Toolbar:Insert").disabled);
            EXPECT_TRUE(w.control("?Toolbar:History").disabled);  // the window has no history key
            w.control("?Insert:1").disabled = true;
        })
        .key(rt::keys::Tab)
        .inspect([](rt::Window& w) {
            EXPECT_TRUE(w.control("?Toolbar:Insert").disabled);
            w.control("?List1").hidden = true;
        })
        .key(rt::keys::Tab)
        .inspect([](rt::Window& w) { EXPECT_FALSE(w.control("?Toolbar:Insert").disabled); })
        .press("?Toolbar:Insert")
        .press("?Close");
    EXPECT_EQ(w.Run(), cl::RequestCompleted);
    EXPECT_EQ(w.pressed, (std::vector<std::string>{"?Insert:2"}));
}

// History goes back to the field the user was in and presses the window's
// history key there.
TEST_F(ToolbarTest, HistoryPressesTheHistoryKeyInTheFieldTheUserWasIn) {
    constexpr int kHistory = rt::keys::Ctrl + 222;
    w.HistoryKey = kHistory;
    int historyKeys = 0;
    struct Counting : cl::WindowComponent {
        rt::Window* window;
        int* count;
        cl::Level TakeEvent() override {
            const rt::Event& e = window->event();
            if (e.code == rt::ev::AlertKey && e.control == window->number("?Name") && window->keyCode() == kHistory)
                ++*count;
            return cl::Level::Benign;
        }
    } counting;
    counting.window = &w.window;
    counting.count = &historyKeys;
    w.AddItem(counting);
    w.window.control("?Name").alert(kHistory);
    user.window("TwoLists").type("?Name", "Acme").press("?Toolbar:History").press("?Close");
    EXPECT_EQ(w.Run(), cl::RequestCompleted);
    EXPECT_EQ(historyKeys, 1);
}

}  // namespace
