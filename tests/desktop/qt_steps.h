#pragma once
// Playing a person's Qt input on the desktop port, one step each time a
// window waits, and finding the window a step acts on.

#include <QEvent>
#include <QPoint>
#include <deque>
#include <functional>
#include <string>

#include "desktop/desktop.h"
#include "desktop/window_view.h"

namespace desktop {
class ListView;
}

namespace vlmdesk {

// The shown window with this title (the one opened last when several are).
desktop::WindowView& viewTitled(const std::string& title);

using QtStep = std::function<void(desktop::WindowView&, const rt::Window&)>;

// Plays the steps in order, one each time a window waits. A wait with no
// step left fails the test and closes the window; so does a step that makes
// no input (the window would wait for ever): after five seconds without the
// window waiting again.
void playSteps(desktop::DesktopPort& port, std::deque<QtStep>& steps);

// A mouse event as Qt delivers one to `to`, at a point of `to`.
void sendMouse(QWidget* to, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held,
               Qt::KeyboardModifiers modifiers = Qt::NoModifier);

// A point of a list's header in the header's own coordinates: the middle of
// a column's caption, or its right edge (the divider).
QPoint headerPoint(desktop::ListView& list, int column, bool divider = false);
// The middle of a row's cell, in the coordinates of `in`.
QPoint cellPoint(desktop::ListView& list, int row, int column, QWidget* in);

}  // namespace vlmdesk
