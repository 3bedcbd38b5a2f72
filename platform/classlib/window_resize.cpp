#include "classlib/window_resize.h"

#include <algorithm>

#include "classlib/window_manager.h"
#include "runtime/window/window.h"

namespace cl {

namespace {

// v × now / design, rounded.
int scaled(int v, int now, int design) {
    if (design <= 0) return v;
    long long n = 2LL * v * now + (v < 0 ? -design : design);
    return static_cast<int>(n / (2LL * design));
}

int sized(ResizeSize how, int size, int now, int design) {
    switch (how) {
        case ResizeSize::Stretch: return std::max(0, size + now - design);
        case ResizeSize::Scale: return scaled(size, now, design);
        case ResizeSize::Lock: break;
    }
    return size;
}

int positioned(ResizePos how, int at, int size, int newSize, int now, int design) {
    switch (how) {
        case ResizePos::FixFar: return at + now - design;
        case ResizePos::Spread: return scaled(2 * at + size, now, design) / 2 - newSize / 2;
        case ResizePos::Lock: break;
    }
    return at;
}

ResizeStrategy appStrategy(AppStrategy app) {
    switch (app) {
        case AppStrategy::Spread: return {ResizePos::Spread, ResizePos::Spread, ResizeSize::Lock, ResizeSize::Lock};
        case AppStrategy::Surface:
            return {ResizePos::Spread, ResizePos::Spread, ResizeSize::Scale, ResizeSize::Scale};
        case AppStrategy::Lock: break;
    }
    return {};
}

}  // namespace

void WindowResizeClass::Init(WindowManager& manager, AppStrategy strategy, bool minimumIsDesign) {
    manager_ = &manager;
    app_ = strategy;
    minimumIsDesign_ = minimumIsDesign;
    rt::Window& w = manager.Window();
    designWidth_ = w.width();
    designHeight_ = w.height();
    if (minimumIsDesign) {
        w.minWidth = designWidth_;
        w.minHeight = designHeight_;
    }
    controls_.clear();
    for (int n = 1; n <= w.lastControl(); ++n) controls_.push_back({w.control(n).bounds(), false, {}});
    manager.AddItem(*this);
}

void WindowResizeClass::SetStrategy(int control, ResizeStrategy strategy) {
    if (control < 1 || control > static_cast<int>(controls_.size())) return;
    controls_[control - 1].own = true;
    controls_[control - 1].strategy = strategy;
}

rt::Bounds WindowResizeClass::place(const Placed& p, int width, int height) const {
    const ResizeStrategy& s = p.strategy;
    const rt::Bounds& d = p.design;
    rt::Bounds b;
    b.width = sized(s.width, d.width, width, designWidth_);
    b.height = sized(s.height, d.height, height, designHeight_);
    b.x = positioned(s.x, d.x, d.width, b.width, width, designWidth_);
    b.y = positioned(s.y, d.y, d.height, b.height, height, designHeight_);
    return b;
}

void WindowResizeClass::Resize() {
    if (!manager_) return;
    rt::Window& w = manager_->Window();
    int width = w.width();
    int height = w.height();
    if (minimumIsDesign_) {
        width = std::max(width, designWidth_);
        height = std::max(height, designHeight_);
    }
    const int count = std::min(static_cast<int>(controls_.size()), w.lastControl());
    std::vector<rt::Bounds> placed(count);
    std::vector<bool> surfaced(count, false);  // placed by the application's surface strategy
    for (int i = 0; i < count; ++i) {
        const Placed& p = controls_[i];
        rt::Control& c = w.control(i + 1);
        const int parent = c.parent();
        if (p.own) {
            placed[i] = place(p, width, height);
        } else if (parent > 0 && parent <= count && !surfaced[parent - 1]) {
            // moves with its container
            const rt::Bounds& from = controls_[parent - 1].design;
            const rt::Bounds& to = placed[parent - 1];
            placed[i] = {p.design.x + to.x - from.x, p.design.y + to.y - from.y, p.design.width, p.design.height};
        } else {
            placed[i] = place({p.design, false, appStrategy(app_)}, width, height);
            surfaced[i] = app_ == AppStrategy::Surface;
        }
        c.x = placed[i].x;
        c.y = placed[i].y;
        if (placed[i].width != c.width()) c.setWidth(placed[i].width);
        if (placed[i].height != c.height()) c.setHeight(placed[i].height);
    }
}

Level WindowResizeClass::TakeEvent() {
    const rt::Event& e = manager_->Window().event();
    if (e.code == rt::ev::Resized && e.control == 0) Resize();
    return Level::Benign;
}

}  // namespace cl
