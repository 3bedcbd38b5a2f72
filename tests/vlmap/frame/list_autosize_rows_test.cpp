// A list registered for column auto-size still takes a double click on a
// row as a double click: the row is chosen and the list accepted.

#include <gtest/gtest.h>

#include "runtime/ui/scripted_user.h"
#include "runtime/window/keys.h"
#include "runtime/window/window.h"
#include "vlmap/frame/list_autosize.h"

namespace {

using enum rt::ControlKind;
using enum rt::ColumnFlag;

const rt::WindowDecl kList{
    .title = "Rows",
    .controls = {{.kind = List, .use = "?List", .at = {4, 4, 200, 80},
                  .columns = {{.header = "Name", .width = 60, .flags = Resizable}}},
                 {.kind = Button, .use = "?Close", .text = "Close"}}};

TEST(ListAutoSizeRows, ADoubleClickOnARowChoosesItAndAcceptsTheList) {
    rt::ScriptedUser user;
    rt::ThreadUserPort port(user);
    user.window("Rows").doubleClick("?List", {.row = 2, .column = 1}).press("?Close");
    rt::Window w(kList);
    w.control("?List").list().rows = {{{"Acme"}}, {{"Best"}}, {{"Cole"}}};
    vlmap::ListBoxAutoSizeClass autoSize;
    w.open();
    autoSize.AddListBox(w, w.number("?List"));
    int doubleClicks = 0;
    while (w.accept()) {
        if (autoSize.TakeEvent()) continue;
        const rt::Event& e = w.event();
        if (e.code != rt::ev::Accepted) continue;
        if (e.control == w.number("?Close")) break;
        if (e.control == w.number("?List") && w.keyCode() == rt::keys::MouseLeft2) ++doubleClicks;
    }
    EXPECT_EQ(doubleClicks, 1);
    EXPECT_EQ(w.choice(w.number("?List")), 2);
    EXPECT_EQ(w.control("?List").list().columns[0].width, 60);
    w.close();
    autoSize.Kill();
    EXPECT_TRUE(user.finished());
}

}  // namespace
