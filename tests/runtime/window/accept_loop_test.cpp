// The accept loop: what opening delivers, posted events in order, closing,
// alerted keys and their normal action, keys pressed by the program, focus.

#include <gtest/gtest.h>

#include "runtime/ui/scripted_user.h"
#include "runtime/window/keys.h"
#include "runtime/window/run_window.h"
#include "runtime/window/window.h"

namespace {

using namespace rt;
using enum ControlKind;
using enum ControlFlag;
using vlmtest::describe;
using vlmtest::runWindow;

const WindowDecl kBrowse{
    .title = "Accounts Payable Vendors",
    .procedure = "BrowseAPVendor",
    .at = {0, 0, 300, 200},
    .alerts = {keys::F2, keys::Insert, keys::MouseRight},
    .controls = {
        {.kind = Entry, .use = "?VendorLocator", .at = {4, 4, 80, 10}, .picture = "@s20"},
        {.kind = List,
         .use = "?Browse:1",
         .at = {4, 20, 290, 120},
         .columns = {{.header = "Vendor ID", .width = 40}, {.header = "Vendor Name", .width = 120}},
         .alerts = {keys::MouseLeft | keys::Ctrl}},
        {.kind = Button, .use = "?Search", .text = "..."},
        {.kind = Button, .use = "?Insert:2", .text = "&Insert"},
        {.kind = Check, .use = "?ShowActive", .text = "Show Active Vendors"},
        {.kind = Prompt, .use = "?Prompt1", .text = "Label"},
        {.kind = Button, .use = "?Close", .text = "Close", .flags = DefaultButton},
    }};

class AcceptLoop : public ::testing::Test {
protected:
    AcceptLoop() : port_(user) {}

    // Runs the browse, recording every event; `handle` may act on it too.
    void run(const std::function<void(Window&, const Event&)>& handle = {}) {
        Window w(kBrowse);
        w.control("?Browse:1").list().rows = {{{"1"}, {"Acme Supply"}}, {{"2"}, {"Best Tools"}}};
        runWindow(w, [&](const Event& e) {
            seen.push_back(describe(w, e));
            if (handle) handle(w, e);
        });
    }

    ScriptedUser user;
    std::vector<std::string> seen;

private:
    ThreadUserPort port_;
};

TEST_F(AcceptLoop, OpeningDeliversOpenWindowGainFocusAndSelectsTheFirstControl) {
    user.window("Accounts Payable Vendors").close();
    run();
    EXPECT_EQ(seen, (std::vector<std::string>{"OpenWindow", "GainFocus", "Selected ?VendorLocator", "CloseWindow"}));
}

TEST_F(AcceptLoop, AControlSelectedWhileOpeningKeepsTheFocus) {
    user.window("BrowseAPVendor").close();
    run([](Window& w, const Event& e) {
        if (e.code == ev::OpenWindow) w.select(w.number("?Browse:1"));
    });
    EXPECT_EQ(seen, (std::vector<std::string>{"OpenWindow", "GainFocus", "Selected ?Browse:1", "CloseWindow"}));
}

TEST_F(AcceptLoop, PostedEventsComeInTheOrderPostedAfterWhatIsQueued) {
    user.window("Vendors").key(keys::F2).close();
    run([](Window& w, const Event& e) {
        if (e.code == ev::AlertKey && w.keyCode() == keys::F2) {
            w.post(ev::Accepted, w.number("?Search"));
            w.post(2127);
            w.post(ev::Accepted, w.number("?Insert:2"));
        }
    });
    std::vector<std::string> tail(seen.begin() + 3, seen.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"PreAlertKey", "AlertKey", "Accepted ?Search", "User 2127",
                                              "Accepted ?Insert:2", "CloseWindow"}));
}

TEST_F(AcceptLoop, CloseWindowEndsTheLoopUnlessTheHandlerRefuses) {
    int closes = 0;
    user.window("Vendors").close().close();
    run([&](Window& w, const Event& e) {
        if (e.code == ev::CloseWindow && ++closes == 1) w.refuseClose();
    });
    EXPECT_EQ(closes, 2);
    EXPECT_TRUE(user.finished());
}

TEST_F(AcceptLoop, AnAlertedClickSkipsTheNormalActionUnlessTheHandlerKeepsIt) {
    // Ctrl+click is alerted on the list: the row is not selected by the
    // click itself, only when PreAlertKey asks for the normal action too.
    user.window("Vendors")
        .click("?Browse:1", {.row = 2, .modifiers = keys::Ctrl})
        .inspect([](Window& w) { EXPECT_EQ(w.choice(w.number("?Browse:1")), 0); })
        .click("?Browse:1", {.row = 2, .modifiers = keys::Ctrl})
        .inspect([](Window& w) { EXPECT_EQ(w.choice(w.number("?Browse:1")), 2); })
        .close();
    int alerts = 0;
    run([&](Window& w, const Event& e) {
        if (e.code == ev::PreAlertKey && ++alerts == 2) w.keepKeyAction();
        if (e.code == ev::AlertKey) {
            EXPECT_EQ(w.keyCode(), keys::MouseLeft | keys::Ctrl);
            EXPECT_EQ(w.mouse().row, 2);
            EXPECT_EQ(w.mouse().column, 1);
        }
    });
    EXPECT_EQ(std::count(seen.begin(), seen.end(), "AlertKey ?Browse:1"), 2);
    EXPECT_EQ(std::count(seen.begin(), seen.end(), "NewSelection ?Browse:1"), 1);
}

TEST_F(AcceptLoop, KeysAlertedOnTheWindowComeAsWindowEvents) {
    user.window("Vendors").rightClick("?VendorLocator").key("?Browse:1", keys::Insert).close();
    run();
    EXPECT_EQ(std::count(seen.begin(), seen.end(), "AlertKey"), 2);
    EXPECT_EQ(std::count(seen.begin(), seen.end(), "Selected ?Browse:1"), 1) << "the key's control takes the focus";
}

TEST_F(AcceptLoop, KeysPressedByTheProgramActAsTypedOnTheFocusedControl) {
    user.window("Vendors").key(keys::F2).close();
    std::vector<int> focus;
    run([&](Window& w, const Event& e) {
        if (e.code == ev::AlertKey) {
            w.pressKey(keys::Tab);
            w.pressKey(keys::Tab);
            w.pressKey(keys::Tab | keys::Shift);
            w.pressKey(keys::Enter);
        }
        if (e.code == ev::Selected) focus.push_back(e.control);
    });
    Window w(kBrowse);
    EXPECT_EQ(focus, (std::vector<int>{w.number("?VendorLocator"), w.number("?Browse:1"), w.number("?Search"),
                                       w.number("?Browse:1")}));
    EXPECT_EQ(seen[seen.size() - 2], "Accepted ?Close") << "Enter off a button presses the default button";
}

TEST_F(AcceptLoop, TheNormalActionOfKeysAndClicks) {
    user.window("Vendors")
        .key("?Browse:1", keys::Down)
        .key("?Browse:1", keys::End)
        .key("?Browse:1", keys::Down)
        .press("?ShowActive")
        .key("?ShowActive", keys::Space)
        .doubleClick("?Browse:1", {.row = 1})
        .key("?Search", keys::Enter)
        .key(keys::Esc);
    run();
    std::vector<std::string> tail(seen.begin() + 3, seen.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"Selected ?Browse:1", "NewSelection ?Browse:1", "NewSelection ?Browse:1",
                                              "Selected ?ShowActive", "Accepted ?ShowActive", "Accepted ?ShowActive",
                                              "Selected ?Browse:1", "NewSelection ?Browse:1", "Accepted ?Browse:1",
                                              "Selected ?Search", "Accepted ?Search", "CloseWindow"}))
        << "Down past the last row does nothing";
}

TEST_F(AcceptLoop, CloseDownEndsTheLoopAndANewSizeIsAnnounced) {
    user.window("Vendors").press("?Search");
    run([](Window& w, const Event& e) {
        if (e.code != ev::Accepted) return;
        w.setSize(300, 200);  // unchanged: nothing to announce
        w.setSize(300, 400);
        w.post(ev::CloseDown);
    });
    std::vector<std::string> tail(seen.end() - 3, seen.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"Accepted ?Search", "Resized", "CloseDown"}));
}

TEST_F(AcceptLoop, TheLoopOfAWindowUnderAnotherRefusesToRun) {
    user.window("Vendors").press("?Insert:2").window("Vendors").close();
    run([](Window& outer, const Event& e) {
        if (e.code != ev::Accepted) return;
        Window inner(kBrowse);
        inner.open();
        EXPECT_THROW(outer.accept(), std::logic_error);
        inner.close();
    });
}

}  // namespace
