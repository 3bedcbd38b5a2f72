// Clicks on a list's header: where the mouse lands (row 0, the column, the
// divider) and a tracking region laid over the header hearing the button
// come up, as sortable headers need.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "runtime/ui/scripted_user.h"
#include "runtime/window/keys.h"
#include "runtime/window/run_window.h"
#include "runtime/window/window.h"
#include "support/header_region.h"

namespace {

using namespace rt;
using enum ControlKind;

const WindowDecl kBrowse{.title = "Vendors",
                         .controls = {{.kind = List,
                                       .use = "?Browse:1",
                                       .at = {10, 20, 200, 100},
                                       .columns = {{.header = "ID", .width = 40}, {.header = "Name", .width = 100}},
                                       .alerts = {keys::MouseLeft, keys::MouseLeft | keys::Ctrl}}}};

TEST(Mouse, AHeaderClickReachesARegionPlacedOverTheHeaderWhileTheButtonIsDown) {
    ScriptedUser user;
    user.window("Vendors")
        .click("?Browse:1", {.row = 0, .column = 2})
        .click("?Browse:1", {.row = 0, .column = 1, .divider = true, .modifiers = keys::Ctrl})
        .close();
    ThreadUserPort port(user);
    Window w(kBrowse);
    std::vector<MouseInfo> downs;
    int region = 0;
    int ups = 0;
    vlmtest::runWindow(w, [&](const Event& e) {
        if (e.code == ev::AlertKey) {
            downs.push_back(w.mouse());
            if (w.mouse().divider) return;  // a resize, not a sort
            vlmtest::regionOverHeader(w, w.control("?Browse:1"), w.mouse().column, region);
        }
        if (e.code == ev::MouseUp && e.control == region) ++ups;
    });
    ASSERT_EQ(downs.size(), 2u);
    EXPECT_EQ(downs[0].row, 0);
    EXPECT_EQ(downs[0].column, 2);
    EXPECT_EQ(downs[0].x, 10 + 40 + 1);
    EXPECT_EQ(downs[0].y, 21);
    EXPECT_EQ(w.control("?Browse:1").list().columnAt(downs[1].x - 10), 1) << "the divider is the column's right edge";
    EXPECT_TRUE(downs[1].divider);
    EXPECT_EQ(ups, 1) << "no region lies under the divider";
}

// A header that looks pressed while the button is down on it: the region
// laid over the pressed cell hears the mouse leave it and come back, and the
// button come up wherever the mouse then is; the click counts only when the
// button comes up over the header.
struct PressedHeader {
    std::vector<std::string> heard;
    std::vector<int> sortedBy;

    void run(Window& w) {
        int region = 0;
        bool pressedLook = false;
        vlmtest::runWindow(w, [&](const Event& e) {
            const Control& list = w.control("?Browse:1");
            if (e.code == ev::AlertKey && w.mouse().row == 0) {
                vlmtest::regionOverHeader(w, list, w.mouse().column, region);
                pressedLook = true;
                return;
            }
            if (!region || e.control != region) return;
            heard.push_back(eventName(e.code) + (pressedLook ? " (pressed)" : ""));
            if (e.code == ev::MouseOut) pressedLook = false;
            if (e.code == ev::MouseIn) pressedLook = true;
            if (e.code == ev::MouseUp) {
                if (pressedLook) sortedBy.push_back(list.list().columnAt(w.control(region).x - list.x + 1));
                pressedLook = false;
                w.control(region).hidden = true;
            }
        });
    }
};

TEST(Mouse, PressMoveOffAndReleaseDoesNotSortButReleaseOnTheHeaderDoes) {
    ScriptedUser user;
    user.window("Vendors")
        .mouseDown("?Browse:1", {.row = 0, .column = 2})
        .mouseMove("?Browse:1", {.row = 0, .column = 2})
        .mouseMove("?Browse:1", {.row = 3, .column = 2})  // off the header, onto a row
        .mouseUp()
        .mouseDown("?Browse:1", {.row = 0, .column = 2})
        .mouseMove("?Browse:1", {.row = 0, .column = 1})  // onto the other header cell
        .mouseMove("")                                    // away from every control
        .mouseMove("?Browse:1", {.row = 0, .column = 2})  // back
        .mouseUp()
        .mouseDown("?Browse:1", {.row = 0, .column = 2})
        .mouseUp()
        .close();
    ThreadUserPort port(user);
    Window w(kBrowse);
    w.control("?Browse:1").list().rows.assign(5, {});
    PressedHeader header;
    header.run(w);
    EXPECT_EQ(header.heard, (std::vector<std::string>{
                                "MouseMove (pressed)", "MouseOut (pressed)", "MouseUp",     // moved off: no sort
                                "MouseOut (pressed)", "MouseIn", "MouseUp (pressed)",  // came back: sorts
                                "MouseUp (pressed)",                                   // a plain click sorts
                            }));
    EXPECT_EQ(header.sortedBy, (std::vector<int>{2, 2}));
}

// Without the button held, a region hears the mouse come over it, move over
// it and leave it.
TEST(Mouse, ARegionHearsTheMouseComeMoveAndLeave) {
    const WindowDecl decl{.title = "Regions",
                          .controls = {{.kind = Region, .use = "?Hot", .at = {10, 10, 50, 20}, .flags = ControlFlag::Immediate},
                                       {.kind = Button, .use = "?Inside", .at = {20, 15, 10, 5}},
                                       {.kind = Button, .use = "?Outside", .at = {100, 100, 10, 5}}}};
    ScriptedUser user;
    user.read(R"(window Regions
mousemove ?Inside
mousemove ?Hot
mousemove ?Outside
mousemove window
close
)");
    ThreadUserPort port(user);
    Window w(decl);
    std::vector<std::string> heard;
    vlmtest::runWindow(w, [&](const Event& e) {
        if (e.control == w.number("?Hot")) heard.push_back(vlmtest::describe(w, e));
    });
    EXPECT_EQ(heard, (std::vector<std::string>{"MouseIn ?Hot", "MouseMove ?Hot", "MouseOut ?Hot"}));
}

}  // namespace
