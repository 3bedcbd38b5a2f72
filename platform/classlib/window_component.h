#pragma once
// What a window manager asks of the objects attached to it with AddItem: the
// browses, the toolbar, the resizer, file-drop lists. Every operation has a
// default that does nothing, so a component overrides only what it needs.

#include "classlib/level.h"

namespace cl {

class WindowComponent {
public:
    virtual ~WindowComponent() = default;

    // Each event of the window after the window manager's own handling,
    // unless that handling ended the event. The components are asked in the
    // order they were added; Notify ends the event there.
    virtual Level TakeEvent() { return Level::Benign; }
    // The window is refreshed: show what the component's data now say.
    // `force` asks for a fresh read even when nothing it depends on changed.
    virtual void Reset(bool force) { (void)force; }
    // Whether something the component depends on changed since its last
    // Reset (the window manager then resets it).
    virtual bool ResetRequired() { return false; }
    // The window's controls are taken into their variables (before a save).
    virtual void Update() {}
    // The window manager alerts its keys: the component alerts its own.
    virtual void SetAlerts() {}
    // The window manager ends, before the window closes.
    virtual void Kill() {}
};

}  // namespace cl
