#pragma once
// The resizer: keeps a window's controls in place when the window changes
// size. Each control follows a strategy along each axis, measured from the
// layout the window had when the resizer was set up:
//
//     cl::WindowResizeClass resizer;
//     resizer.Init(ThisWindow, cl::AppStrategy::Spread);
//     resizer.SetStrategy(window.number("?Browse:1"), {.width = cl::ResizeSize::Stretch,
//                                                      .height = cl::ResizeSize::Stretch});
//     resizer.SetStrategy(window.number("?Close"), {.x = cl::ResizePos::FixFar, .y = cl::ResizePos::FixFar});
//
// A control without a strategy of its own moves with the container that
// holds it (its group, tab or panel), or, outside any container, follows
// the application strategy.

#include <vector>

#include "classlib/window_component.h"
#include "runtime/window/appearance.h"

namespace cl {

class WindowManager;

// Where a control goes along one axis.
enum class ResizePos {
    Lock,    // keeps its left (top) edge
    FixFar,  // keeps its distance from the window's right (bottom) edge
    Spread,  // its centre keeps its place relative to the window's width (height)
};

// What becomes of a control's width (height).
enum class ResizeSize {
    Lock,     // kept
    Stretch,  // its far edge keeps its distance from the window's far edge
    Scale,    // grows and shrinks with the window
};

struct ResizeStrategy {
    ResizePos x = ResizePos::Lock;
    ResizePos y = ResizePos::Lock;
    ResizeSize width = ResizeSize::Lock;
    ResizeSize height = ResizeSize::Lock;
};

// What the controls without a strategy of their own do.
enum class AppStrategy {
    Lock,     // stay where they are
    Spread,   // spread out with the window, keeping their sizes
    Surface,  // spread out and grow with the window
};

class WindowResizeClass : public WindowComponent {
public:
    // Takes the layout of the manager's open window as the designed one and
    // attaches the resizer to the manager. With `minimumIsDesign` the window
    // may not become smaller than designed: a smaller window keeps the
    // designed layout.
    void Init(WindowManager& manager, AppStrategy strategy = AppStrategy::Spread, bool minimumIsDesign = true);
    void SetStrategy(int control, ResizeStrategy strategy);
    // Lays the controls out for the window's present size.
    void Resize();
    // Resizes when the window reports a new size.
    Level TakeEvent() override;

private:
    struct Placed {
        rt::Bounds design;
        bool own = false;  // has a strategy of its own
        ResizeStrategy strategy;
    };

    rt::Bounds place(const Placed& p, int width, int height) const;

    WindowManager* manager_ = nullptr;
    AppStrategy app_ = AppStrategy::Spread;
    int designWidth_ = 0;
    int designHeight_ = 0;
    bool minimumIsDesign_ = true;
    std::vector<Placed> controls_;  // by control number - 1, as designed
};

}  // namespace cl
