// The user resizing a window (never below its minimum size, a maximised
// window not at all) and dragging a list column's edge (only a resizable
// column takes the new width).

#include <gtest/gtest.h>

#include "runtime/ui/scripted_user.h"
#include "runtime/window/run_window.h"
#include "runtime/window/window.h"

namespace {

using namespace rt;
using enum ControlKind;

const WindowDecl kBrowse{
    .title = "Vendors",
    .at = {0, 0, 300, 200},
    .controls = {{.kind = List,
                  .use = "?Browse:1",
                  .at = {4, 4, 290, 180},
                  .columns = {{.header = "ID", .width = 40}, {.header = "Name", .width = 100, .flags = ColumnFlag::Resizable}}}}};

TEST(UserResize, TheWindowTakesItsNewSizeWithinItsMinimumAndPostsResized) {
    struct Case {
        const char* what;
        int minWidth, minHeight;
        bool maximized;
        int width, height;          // the size the user gives it
        int gotWidth, gotHeight;    // the size it takes
        int resizedEvents;
    };
    const Case cases[] = {
        {"larger", 0, 0, false, 400, 260, 400, 260, 1},
        {"below the minimum", 250, 180, false, 100, 300, 250, 300, 1},
        {"the same size", 0, 0, false, 300, 200, 300, 200, 0},
        {"maximised", 0, 0, true, 400, 260, 300, 200, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedUser user;
        user.read("window Vendors\nresize " + std::to_string(c.width) + " " + std::to_string(c.height) + "\nclose\n");
        ThreadUserPort port(user);
        Window w(kBrowse);
        w.setSize(300, 200);
        w.minWidth = c.minWidth;
        w.minHeight = c.minHeight;
        w.maximized = c.maximized;
        int resized = 0;
        vlmtest::runWindow(w, [&](const Event& e) { resized += e.code == ev::Resized && e.control == 0; });
        EXPECT_EQ(resized, c.resizedEvents);
        EXPECT_EQ(w.width(), c.gotWidth);
        EXPECT_EQ(w.height(), c.gotHeight);
        EXPECT_TRUE(user.finished());
    }
}

TEST(UserResize, OnlyAResizableColumnTakesTheWidthItIsDraggedTo) {
    ScriptedUser user;
    user.window("Vendors").columnWidth("?Browse:1", 1, 70).columnWidth("?Browse:1", 2, 65).close();
    ThreadUserPort port(user);
    Window w(kBrowse);
    vlmtest::runWindow(w, [](const Event&) {});
    const ListBox& list = w.control("?Browse:1").list();
    EXPECT_EQ(list.columns[0].width, 40);
    EXPECT_EQ(list.columns[1].width, 65);
    EXPECT_TRUE(user.finished());

    ScriptedUser wrong;
    wrong.window("Vendors").columnWidth("?Browse:1", 3, 50);
    ThreadUserPort other(wrong);
    Window again(kBrowse);
    try {
        vlmtest::runWindow(again, [](const Event&) {});
        ADD_FAILURE() << "a column the list does not have was dragged";
    } catch (const ScriptFailure& failure) {
        EXPECT_NE(std::string(failure.what()).find("has no column 3"), std::string::npos) << failure.what();
    }
}

}  // namespace
