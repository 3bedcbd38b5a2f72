// Clicks on a list's header: where the mouse lands (row 0, the column, the
// divider) and a tracking region laid over the header hearing the button
// come up, as sortable headers need.

#include <gtest/gtest.h>

#include "runtime/ui/scripted_user.h"
#include "runtime/window/keys.h"
#include "runtime/window/run_window.h"
#include "runtime/window/window.h"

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
            const Control& list = w.control("?Browse:1");
            const ListBox& rows = list.list();
            if (w.mouse().divider) return;  // a resize, not a sort
            Control& r = region ? w.control(region) : w.create(Region);
            region = r.number();
            r.immediate = true;
            r.hidden = false;
            r.x = list.x + rows.columnLeft(w.mouse().column);
            r.y = list.y;
            r.setWidth(rows.columns[w.mouse().column - 1].width);
            r.setHeight(rows.headerHeight());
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

}  // namespace
