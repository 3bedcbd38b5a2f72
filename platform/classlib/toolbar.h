#pragma once
// The toolbar: buttons that act on the list the user works in: they move
// its highlight, press its Insert, Change, Delete or Select button or go to
// its locator; History puts back the focused field's history value (the
// window manager's history key) and Help asks for help on it.
//
// The window's toolbar buttons are found by their use names
// ("?Toolbar:Insert", see toolbarUseName); a window may have any of them,
// and the host may also carry a button out with TakeToolbar. Each button is
// enabled while the list it would act on offers what it does.
//
//     cl::ToolbarClass toolbar;
//     toolbar.Init(ThisWindow);
//     toolbar.AddTarget({.list = window.number("?Browse:1"), .insert = window.number("?Insert:2"), ...});

#include <cstdint>
#include <vector>

#include "classlib/window_component.h"

namespace rt {
class Window;
}

namespace cl {

class WindowManager;

enum class ToolbarButton { Top, PageUp, Up, Down, PageDown, Bottom, Locate, Insert, Change, Delete, Select, History, Help };

// "?Toolbar:Top", "?Toolbar:PageUp", ... "?Toolbar:Help".
const char* toolbarUseName(ToolbarButton button);

// A list the toolbar acts on, with its controls; 0 for one it lacks.
struct ToolbarTarget {
    int list = 0;
    int insert = 0;
    int change = 0;
    int remove = 0;
    int select = 0;
    int locator = 0;
};

class ToolbarClass : public WindowComponent {
public:
    // Attaches the toolbar to the manager's open window.
    void Init(WindowManager& manager);
    void AddTarget(const ToolbarTarget& target);
    // The list the buttons act on from now: the one the user went to last,
    // at first the first one added. 0 when the toolbar has no target.
    void SetTarget(int list);
    int Target() const;

    // Carries a button out for the target whose list can be seen.
    void TakeToolbar(ToolbarButton button);
    // A toolbar button pressed is carried out (and the event ends there); a
    // target's list or locator getting the focus makes it the target.
    Level TakeEvent() override;
    void Reset(bool force) override;

private:
    const ToolbarTarget* target() const;
    int usable(int control) const;  // the control when it can be used now, else 0
    int controlFor(ToolbarButton button) const;
    void enableButtons();
    // The buttons' controls in the window, by button (0 for one it lacks):
    // looked up by name again only when the window's names changed.
    const std::vector<int>& buttons() const;

    WindowManager* manager_ = nullptr;
    mutable std::vector<int> buttons_;
    mutable const rt::Window* buttonsOf_ = nullptr;
    mutable int buttonsControls_ = 0;
    mutable uint64_t buttonsRenamings_ = 0;
    std::vector<ToolbarTarget> targets_;
    int current_ = 0;    // index in targets_
    int lastField_ = 0;  // the control the user was in before a toolbar button
};

}  // namespace cl
