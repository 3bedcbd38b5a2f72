// A combo's list dropped down and closed up again: the events, the keys the
// list takes while it is down, and a key alias that lasts while it is down.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "runtime/ui/scripted_user.h"
#include "runtime/window/keys.h"
#include "runtime/window/run_window.h"
#include "runtime/window/window.h"

namespace {

using namespace rt;
using enum ControlKind;
using enum ControlFlag;

const WindowDecl kForm{.title = "Classification",
                       .controls = {{.kind = Combo, .use = "?Category", .at = {10, 10, 100, 10}, .from = "Pipe|Steel",
                                     .alerts = {keys::Enter}},
                                    {.kind = Entry, .use = "?Name", .at = {10, 30, 100, 10}},
                                    {.kind = Button, .use = "?OK", .text = "OK", .at = {10, 50, 40, 14},
                                     .flags = DefaultButton}}};

// Runs the form on `script`, recording every event but the window's own;
// with `alias`, Enter is made Tab when the list drops down.
std::vector<std::string> run(const std::string& script, bool alias) {
    ScriptedUser user;
    user.read("window Classification\n" + script + "\nclose");
    ThreadUserPort port(user);
    Window w(kForm);
    std::vector<std::string> heard;
    vlmtest::runWindow(w, [&](const Event& e) {
        if (e.control == 0) return;
        heard.push_back(vlmtest::describe(w, e));
        if (e.code == ev::DroppedDown && alias) w.aliasKey(keys::Enter, keys::Tab);
    });
    return heard;
}

TEST(DropDown, EnterOnTheDroppedListClosesItWithoutTheControlsAlertOrTheDefaultButton) {
    EXPECT_EQ(run("dropdown ?Category\nkey Enter\nkey Enter", false),
              (std::vector<std::string>{"Selected ?Category", "DroppedDown ?Category", "ClosedUp ?Category",
                                        "PreAlertKey ?Category", "AlertKey ?Category"}));
}

TEST(DropDown, AnAliasSetWhileTheListIsDownLastsUntilItClosesUp) {
    // Enter acts as Tab on the dropped list, then, the list closed, is the
    // combo's alerted Enter again.
    EXPECT_EQ(run("dropdown ?Category\nkey Enter\nkey ?Category Enter", true),
              (std::vector<std::string>{"Selected ?Category", "DroppedDown ?Category", "ClosedUp ?Category",
                                        "Selected ?Name", "Selected ?Category", "PreAlertKey ?Category",
                                        "AlertKey ?Category"}));
}

TEST(DropDown, TheListClosesUpWhenTheScriptClosesItOrTheFocusMovesOn) {
    EXPECT_EQ(run("dropdown ?Category\ncloseup\ndropdown ?Category\nkey Down\nclick ?Name", false),
              (std::vector<std::string>{"Selected ?Category", "DroppedDown ?Category", "ClosedUp ?Category",
                                        "DroppedDown ?Category", "NewSelection ?Category", "Accepted ?Category",
                                        "ClosedUp ?Category", "Selected ?Name"}));
}

TEST(DropDown, TheScriptFailsOnAControlWithoutAList) {
    try {
        run("dropdown ?Name", false);
        FAIL();
    } catch (const ScriptFailure& e) {
        EXPECT_NE(std::string(e.what()).find("?Name of window \"Classification\" has no list to drop down"),
                  std::string::npos)
            << e.what();
    }
}

}  // namespace
