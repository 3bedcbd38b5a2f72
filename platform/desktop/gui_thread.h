#pragma once
// The GUI thread, where every widget lives (the port's own header).

#include <functional>

#include "desktop/desktop.h"

class QWidget;

namespace desktop {

bool onGuiThread();
// Runs `work` on the GUI thread and waits for it; an exception it throws is
// thrown again on the calling thread.
void runOnGui(const std::function<void()>& work);
// The window the calling thread opened last and has not closed: its dialogs
// are modal over it. Null when the thread has no window open.
QWidget* activeView(const DesktopPort::State& state);

}  // namespace desktop
