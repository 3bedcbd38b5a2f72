// A sheet in the wizard style: no tab headers, so the user walks through the
// tabs by the window's own Back and Next buttons, and a script can neither
// choose a tab nor click one.

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "runtime/ui/scripted_user.h"
#include "runtime/window/run_window.h"
#include "runtime/window/window.h"

namespace {

using namespace rt;
using enum ControlKind;
using enum ControlFlag;

const WindowDecl kWizard{
    .title = "Adding a Vendor",
    .procedure = "UpdateAPVendor",
    .controls = {
        {.kind = Sheet, .use = "?CurrentTab", .flags = Wizard},
        {.kind = Tab, .use = "?Tab:1", .text = "&General", .parent = "?CurrentTab"},
        {.kind = Entry, .use = "?APV:VendorName", .picture = "@s30", .parent = "?Tab:1"},
        {.kind = Tab, .use = "?Tab:2", .text = "&Miscellaneous", .parent = "?CurrentTab"},
        {.kind = Entry, .use = "?APV:FederalID", .picture = "@s15", .parent = "?Tab:2"},
        {.kind = Tab, .use = "?Tab:3", .text = "&Terms", .parent = "?CurrentTab"},
        {.kind = Button, .use = "?Back", .text = "< &Back", .flags = Disabled},
        {.kind = Button, .use = "?Next", .text = "&Next >>"},
        {.kind = Button, .use = "?OK", .text = "&Finish"},
    }};

// Back and Next move one tab; each end disables its button.
void runWizard(std::vector<int>& tabsShown) {
    Window w(kWizard);
    vlmtest::runWindow(w, [&](const Event& e) {
        if (e.code == ev::NewSelection && e.control == w.number("?CurrentTab"))
            tabsShown.push_back(w.choice(w.number("?CurrentTab")));
        if (e.code != ev::Accepted) return;
        int step = w.choice(w.number("?CurrentTab"));
        if (e.control == w.number("?Next")) ++step;
        if (e.control == w.number("?Back")) --step;
        if (e.control == w.number("?OK")) return w.post(ev::CloseWindow);
        if (e.control != w.number("?Next") && e.control != w.number("?Back")) return;
        w.select(w.itemAt(w.number("?CurrentTab"), step));
        w.control("?Back").disabled = step == 1;
        w.control("?Next").disabled = step == 3;
    });
}

TEST(WizardSheet, TheUserWalksThroughTheTabsByTheWindowsOwnButtons) {
    ScriptedUser user;
    user.window("Adding a Vendor")
        .type("?APV:VendorName", "Acme Supply")
        .press("?Next")
        .type("?APV:FederalID", "12-3456789")
        .press("?Next")
        .inspect([](Window& w) {
            EXPECT_TRUE(w.control("?Next").disabled) << "the last step";
            EXPECT_FALSE(w.control("?APV:FederalID").visible());
        })
        .press("?Back")
        .inspect([](Window& w) { EXPECT_TRUE(w.control("?APV:FederalID").visible()); })
        .press("?OK");
    ThreadUserPort port(user);
    std::vector<int> tabsShown;
    runWizard(tabsShown);
    EXPECT_EQ(tabsShown, (std::vector<int>{2, 3, 2}));
}

TEST(WizardSheet, AScriptCannotChooseOrClickATabWhoseHeaderIsHidden) {
    struct Case {
        std::function<void(ScriptedUser&)> step;
        std::string failure;
    };
    for (const Case& c : {
             Case{[](ScriptedUser& u) { u.choose("?CurrentTab", 2); }, "?CurrentTab of window \"Adding a Vendor\" "
                                                                       "(UpdateAPVendor) shows no tab headers to choose"},
             Case{[](ScriptedUser& u) { u.press("?Tab:1"); }, "?Tab:1 of window \"Adding a Vendor\" (UpdateAPVendor) "
                                                              "is a tab whose header is not shown"},
         }) {
        ScriptedUser user;
        user.window("Adding a Vendor");
        c.step(user);
        ThreadUserPort port(user);
        std::vector<int> tabsShown;
        try {
            runWizard(tabsShown);
            ADD_FAILURE() << "the script did not fail";
        } catch (const ScriptFailure& e) {
            EXPECT_NE(std::string(e.what()).find(c.failure), std::string::npos) << e.what();
        }
        EXPECT_TRUE(tabsShown.empty());
    }
}

// The program gives the sheet the wizard style and takes it away again.
TEST(WizardSheet, TheStyleCanBeTurnedOffAndTheHeadersChosenAgain) {
    ScriptedUser user;
    user.window("Adding a Vendor")
        .inspect([](Window& w) { w.control("?CurrentTab").wizard = false; })
        .choose("?CurrentTab", "Terms")
        .press("?OK");
    ThreadUserPort port(user);
    std::vector<int> tabsShown;
    runWizard(tabsShown);
    EXPECT_EQ(tabsShown, (std::vector<int>{3}));
}

}  // namespace
