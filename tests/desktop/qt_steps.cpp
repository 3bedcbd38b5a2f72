/*
 * Feeds scripted Qt input to a window each time the desktop port says it waits. playSteps takes
 * the front callable of a queue at each wait and hands it the waiting window together with the
 * view viewTitled finds by its title. A step that needs exact mouse events takes a point from
 * headerPoint or cellPoint, which count rows and columns from 1, and passes it to sendMouse.
 */
#include "qt_steps.h"

#include "desktop/list_view.h"
#include "runtime/window/window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <stdexcept>

namespace vlmdesk {

desktop::WindowView& viewTitled(const std::string& title) {
    const QString wanted = QString::fromStdString(title);
    desktop::WindowView* found = nullptr;
    for (QWidget* w : QApplication::allWidgets())
        if (auto* view = dynamic_cast<desktop::WindowView*>(w); view && view->windowTitle() == wanted) found = view;
    if (!found) throw std::logic_error("no window " + title);
    return *found;
}

void playSteps(desktop::DesktopPort& port, std::deque<QtStep>& steps) {
    static QTimer watchdog;
    watchdog.setSingleShot(true);
    // The queue is held by reference, so it must outlive the run; what is left in it afterwards
    // tells the caller which steps were never played.
    port.onWaiting([&steps](const rt::Window& window) {
        desktop::WindowView& view = viewTitled(window.title);
        // Without this, handlers of earlier waits would stay connected and one timeout would run
        // them all.
        watchdog.disconnect();
        // The timer outlives the run: once the window is gone there is nothing
        // left waiting, and a later test's windows are none of its business.
        QObject::connect(&watchdog, &QTimer::timeout, [view = QPointer<QWidget>(&view), left = steps.size()] {
            if (!view) return;
            ADD_FAILURE() << "the step before the last " << left << " made no input";
            QTest::keyClick(view, Qt::Key_Escape);
        });
        watchdog.start(5000);
        if (steps.empty()) {
            ADD_FAILURE() << "the window waits with no step left";
            QTest::keyClick(&view, Qt::Key_Escape);
            return;
        }
        // The step leaves the queue before it runs, so a wait that begins while it is still
        // running takes the next one.
        QtStep step = std::move(steps.front());
        steps.pop_front();
        step(view, window);
    });
}

void sendMouse(QWidget* to, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held,
               Qt::KeyboardModifiers modifiers) {
    QMouseEvent event(type, at, to->mapToGlobal(at), button, held, modifiers);
    QApplication::sendEvent(to, &event);
}

QPoint headerPoint(desktop::ListView& list, int column, bool divider) {
    desktop::GroupHeader* header = list.header();
    // Qt counts sections from 0. A column at 50 that is 100 wide gives x 100 for its middle and
    // 149 for its divider.
    const int left = header->sectionViewportPosition(column - 1);
    const int width = header->sectionSize(column - 1);
    return {divider ? left + width - 1 : left + width / 2, header->height() / 2};
}

QPoint cellPoint(desktop::ListView& list, int row, int column, QWidget* in) {
    const QPoint cell = list.visualRect(list.model()->index(row - 1, column - 1)).center();
    return in->mapFromGlobal(list.viewport()->mapToGlobal(cell));
}

}  // namespace vlmdesk
