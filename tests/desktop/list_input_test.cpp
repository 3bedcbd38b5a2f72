// What a person does with the mouse on lists, and to the window's size, on
// the desktop port: the runtime sees the same events, and ends with the same
// widths and size, as under the scripted user playing the same steps.
//   - a header pressed, the mouse moved off it and back, the button let go
//     (a region laid over the pressed header hears it, as sortable headers
//     need);
//   - a resizable column's divider dragged; a fixed column's divider pressed
//     and let go (a click on the divider);
//   - a row dragged from a list (the port starts the drag) onto another list
//     that takes it, with Shift held;
//   - the window made larger.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QMimeData>
#include <QResizeEvent>
#include <QTest>
#include <cmath>
#include <deque>
#include <memory>

#include "desktop/desktop.h"
#include "desktop/list_view.h"
#include "desktop/window_view.h"
#include "offscreen.h"
#include "qt_steps.h"
#include "runtime/ui/scripted_user.h"
#include "runtime/window/keys.h"
#include "runtime/window/run_window.h"
#include "support/header_region.h"
#include "runtime/window/window.h"

namespace {

using enum rt::ControlKind;
using vlmdesk::QtStep;
using vlmdesk::cellPoint;
using vlmdesk::headerPoint;
using vlmdesk::sendMouse;

const rt::WindowDecl kLists{
    .title = "List Input",
    .at = {0, 0, 300, 180},
    .controls = {
        {.kind = List, .use = "?Browse", .at = {4, 4, 200, 80},
         .columns = {{.header = "ID", .width = 40}, {.header = "Name", .width = 100, .flags = rt::ColumnFlag::Resizable}},
         .alerts = {rt::keys::MouseLeft}, .drag = {"Rows"}},
        {.kind = List, .use = "?Other", .at = {4, 90, 200, 60}, .columns = {{.header = "Moved", .width = 150}},
         .drop = {"Rows"}},
    }};

// What the runtime saw, and where the window ended.
struct Seen {
    std::vector<std::string> events;
    std::vector<int> widths;
    int width = 0;
    int height = 0;
    friend bool operator==(const Seen&, const Seen&) = default;
};

std::ostream& operator<<(std::ostream& out, const Seen& seen) {
    for (const std::string& e : seen.events) out << e << "; ";
    out << "widths";
    for (int w : seen.widths) out << " " << w;
    return out << "; size " << seen.width << "x" << seen.height;
}

// Runs the window until it closes. A press on a header lays a region over
// the pressed cell, which hears the mouse leave and come back and the button
// come up (then it hides); a drop records the mouse's row and the keys held.
Seen runLists() {
    rt::Window w(kLists);
    for (int r = 1; r <= 5; ++r) w.control("?Browse").list().rows.push_back({{std::to_string(r)}, {"Row " + std::to_string(r)}});
    w.control("?Other").list().rows.push_back({{"Moved before"}});
    Seen seen;
    int region = 0;
    vlmtest::runWindow(w, [&](const rt::Event& e) {
        std::string text = e.control && e.control == region ? rt::eventName(e.code) + " region" : vlmtest::describe(w, e);
        if (e.code == rt::ev::AlertKey)
            text += " row " + std::to_string(w.mouse().row) + " column " + std::to_string(w.mouse().column) +
                    (w.mouse().divider ? " divider" : "");
        if (e.code == rt::ev::Drop)
            text += " " + w.dragId() + " at row " + std::to_string(w.mouse().row) + " keys " + std::to_string(w.keyState());
        seen.events.push_back(text);
        if (e.code == rt::ev::AlertKey && w.mouse().row == 0 && !w.mouse().divider)
            vlmtest::regionOverHeader(w, w.control("?Browse"), w.mouse().column, region);
        if (e.code == rt::ev::MouseUp && e.control == region) w.control(region).hidden = true;
    });
    for (const rt::ListColumn& c : w.control("?Browse").list().columns) seen.widths.push_back(c.width);
    seen.width = w.width();
    seen.height = w.height();
    return seen;
}

Seen scriptedRun(const std::string& steps) {
    rt::ScriptedUser user;
    user.read("window \"List Input\"\n" + steps + "key Esc\n");
    rt::ThreadUserPort port(user);
    Seen seen = runLists();
    EXPECT_TRUE(user.finished());
    return seen;
}

Seen desktopRun(std::deque<QtStep> steps) {
    desktop::DesktopPort port;
    steps.push_back([](desktop::WindowView& view, const rt::Window&) { QTest::keyClick(&view, Qt::Key_Escape); });
    vlmdesk::playSteps(port, steps);
    rt::ThreadUserPort installed(port);
    Seen seen = runLists();
    EXPECT_TRUE(steps.empty()) << steps.size() << " steps not played";
    return seen;
}

desktop::ListView& listOf(desktop::WindowView& view, const rt::Window& window, const char* use) {
    return *static_cast<desktop::ListView*>(view.widgetOf(window.number(use)));
}

TEST(DesktopListInput, AHeaderPressedMovedOffAndBackAndLetGoMakesTheScriptedUsersEvents) {
    vlmdesk::offscreenApplication();
    const Seen scripted = scriptedRun(R"(mousedown ?Browse row 0 column 2
mousemove ?Browse row 3 column 2
mousemove ?Browse row 0 column 2
mouseup
)");
    auto header = [](desktop::WindowView& view, const rt::Window& window) {
        return listOf(view, window, "?Browse").header()->viewport();
    };
    const Seen desktop = desktopRun({
        [&](desktop::WindowView& view, const rt::Window& window) {
            // Down on the Name header, then a little further along it: the
            // runtime hears the button go down.
            const QPoint at = headerPoint(listOf(view, window, "?Browse"), 2);
            sendMouse(header(view, window), QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
            sendMouse(header(view, window), QEvent::MouseMove, at + QPoint(12, 0), Qt::NoButton, Qt::LeftButton);
        },
        [&](desktop::WindowView& view, const rt::Window& window) {
            desktop::ListView& list = listOf(view, window, "?Browse");
            sendMouse(header(view, window), QEvent::MouseMove, cellPoint(list, 3, 2, header(view, window)),
                      Qt::NoButton, Qt::LeftButton);
        },
        [&](desktop::WindowView& view, const rt::Window& window) {
            const QPoint at = headerPoint(listOf(view, window, "?Browse"), 2);
            sendMouse(header(view, window), QEvent::MouseMove, at, Qt::NoButton, Qt::LeftButton);
        },
        [&](desktop::WindowView& view, const rt::Window& window) {
            const QPoint at = headerPoint(listOf(view, window, "?Browse"), 2);
            sendMouse(header(view, window), QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
        },
    });
    EXPECT_EQ(desktop, scripted);
    // The steps reached the region: it heard the mouse leave, come back and the button come up.
    for (const char* heard : {"MouseOut region", "MouseIn region", "MouseUp region"})
        EXPECT_NE(std::find(desktop.events.begin(), desktop.events.end(), heard), desktop.events.end()) << heard;
}

TEST(DesktopListInput, ADividerDraggedGivesAResizableColumnItsWidthAndAFixedOneIsClickedOn) {
    vlmdesk::offscreenApplication();
    rt::Window probe(kLists);
    const desktop::Scale scale = desktop::scaleOf(probe.font);
    const int dragged = int(std::lround((scale.px(100) + 30) / scale.x));
    ASSERT_NE(dragged, 100);
    const Seen scripted = scriptedRun("columnwidth ?Browse 2 " + std::to_string(dragged) +
                                      "\nclick ?Browse row 0 column 1 divider\n");
    auto drag = [](int column, int by) {
        return [column, by](desktop::WindowView& view, const rt::Window& window) {
            desktop::ListView& list = listOf(view, window, "?Browse");
            QWidget* header = list.header()->viewport();
            const QPoint at = headerPoint(list, column, true);
            sendMouse(header, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
            if (by) sendMouse(header, QEvent::MouseMove, at + QPoint(by, 0), Qt::NoButton, Qt::LeftButton);
            sendMouse(header, QEvent::MouseButtonRelease, at + QPoint(by, 0), Qt::LeftButton, Qt::NoButton);
        };
    };
    const Seen desktop = desktopRun({drag(2, 30), drag(1, 0)});
    EXPECT_EQ(desktop, scripted);
    EXPECT_EQ(desktop.widths, (std::vector<int>{40, dragged}));
}

TEST(DesktopListInput, ARowDroppedOnAListThatTakesItMakesTheScriptedUsersDrag) {
    vlmdesk::offscreenApplication();
    const Seen scripted = scriptedRun("drag ?Browse 2 ?Other 1 shift\n");
    const Seen desktop = desktopRun({[](desktop::WindowView& view, const rt::Window& window) {
        // Row 2 pressed and the mouse moved past the drag distance: the port
        // starts the drag. Off screen it ends at once, unfinished; the drag
        // object lives on until the event loop deletes it, so its data is
        // carried to the drop here as a drag over the window would.
        desktop::ListView& from = listOf(view, window, "?Browse");
        const QPoint pressed = cellPoint(from, 2, 1, from.viewport());
        sendMouse(from.viewport(), QEvent::MouseButtonPress, pressed, Qt::LeftButton, Qt::LeftButton);
        sendMouse(from.viewport(), QEvent::MouseMove, pressed + QPoint(0, QApplication::startDragDistance() + 4),
                  Qt::NoButton, Qt::LeftButton);
        const auto* started = view.findChild<QDrag*>();
        ASSERT_NE(started, nullptr) << "no drag was started";
        const QMimeData* row = started->mimeData();
        ASSERT_NE(row, nullptr);
        const QPoint onto = cellPoint(listOf(view, window, "?Other"), 1, 1, &view);
        // Not over the list it came from: that list takes no rows.
        const QPoint home = cellPoint(listOf(view, window, "?Browse"), 1, 1, &view);
        QDragEnterEvent enter(home, Qt::MoveAction, row, Qt::LeftButton, Qt::ShiftModifier);
        QApplication::sendEvent(&view, &enter);
        QDragMoveEvent refused(home, Qt::MoveAction, row, Qt::LeftButton, Qt::ShiftModifier);
        QApplication::sendEvent(&view, &refused);
        EXPECT_FALSE(refused.isAccepted());
        QDragMoveEvent move(onto, Qt::MoveAction, row, Qt::LeftButton, Qt::ShiftModifier);
        QApplication::sendEvent(&view, &move);
        EXPECT_TRUE(move.isAccepted());
        QDropEvent drop(onto, Qt::MoveAction, row, Qt::LeftButton, Qt::ShiftModifier);
        QApplication::sendEvent(&view, &drop);
    }});
    EXPECT_EQ(desktop, scripted);
    EXPECT_NE(std::find(desktop.events.begin(), desktop.events.end(), "Drop ?Other Rows at row 1 keys 256"),
              desktop.events.end())
        << desktop;
}

TEST(DesktopListInput, TheWindowMadeLargerTakesItsSizeInDialogUnits) {
    vlmdesk::offscreenApplication();
    rt::Window probe(kLists);
    const desktop::Scale scale = desktop::scaleOf(probe.font);
    const int width = int(std::lround((scale.px(300) + 60) / scale.x));
    const int height = int(std::lround((scale.py(180) + 40) / scale.y));
    const Seen scripted = scriptedRun("resize " + std::to_string(width) + " " + std::to_string(height) + "\n");
    const Seen desktop = desktopRun({[](desktop::WindowView& view, const rt::Window&) {
        view.resize(view.width() + 60, view.height() + 40);
    }});
    EXPECT_EQ(desktop, scripted);
    EXPECT_EQ(desktop.width, width);
    EXPECT_NE(std::find(desktop.events.begin(), desktop.events.end(), "Resized"), desktop.events.end()) << desktop;
}

}  // namespace
