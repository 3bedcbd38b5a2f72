#pragma once
// Enter and the arrow keys move through a window's controls as Tab and
// Shift+Tab do.
//
// SetAlerts registers, by the kind of each control, the keys the class takes
// over; TakeEvent turns them into Tab or Shift+Tab key strokes (Enter in a
// multi-line text into Shift+Enter, a new line rather than the default
// button). Keys a control keeps for itself are not registered: Up and Down
// choose in lists, drop lists, combos and spins, Enter presses a button.
// Excluded controls (a window's OK button) keep every key, and so does a
// control created after SetAlerts (the entry over a cell edited in place,
// whose arrows move between rows).
//
// Built at the procedure's start; where the procedure's Enter-as-Tab switch
// is on, the window manager's Init ends with
//
//     enterTab.AddExcludedControl(control("?OK"));
//     enterTab.SetAlerts(window);
//
// and its TakeEvent ends the event when enterTab.TakeEvent() answers true.
// ModuleWindow does both from WindowParts::enterAsTab.
//
// Tab stops of the class's own (AddTabStop, before SetAlerts) take Tab and
// Shift+Tab from the window's order: Tab on a stop's control selects its
// next control, Shift+Tab on that next control selects the stop's control.
// A control without such a pair keeps the window's order.

#include <set>
#include <utility>
#include <vector>

namespace rt {
class Window;
}

namespace vlmap {

class EnterTabClass {
public:
    // A control on which the class registers and takes nothing.
    void AddExcludedControl(int control);
    // Tab on `control` selects `next`, Shift+Tab on `next` selects `control`.
    void AddTabStop(int control, int next);
    // Registers the keys on the window's controls. keepListArrows leaves
    // Left and Right to lists and drop lists.
    void SetAlerts(rt::Window& window, bool keepListArrows = false);
    // True when the current event was one of the class's keys and has been
    // turned into other key strokes. False for every event before SetAlerts.
    bool TakeEvent();

private:
    struct TabStop {
        int control;
        int next;
    };

    bool takeTabStop(int key, int control);

    rt::Window* window_ = nullptr;  // set by SetAlerts
    std::set<int> excluded_;
    // The keys registered, with their controls: a key some other part
    // alerted (an in-place editor's arrows) keeps its own meaning.
    std::set<std::pair<int, int>> taken_;
    std::vector<TabStop> tabStops_;
};

}  // namespace vlmap
