#include "vlmap/frame/enter_tab.h"

#include <vector>

#include "runtime/window/keys.h"
#include "runtime/window/window.h"

namespace vlmap {

namespace {

using namespace rt::keys;

std::vector<int> keysTakenOver(rt::ControlKind kind, bool keepListArrows) {
    using enum rt::ControlKind;
    switch (kind) {
        case TextBox:
        case Spin:
        case Combo:
        case DropCombo:
        case Radio: return {Enter};
        case Entry: return {Down, Enter, Up};
        case List:
        case DropList: return keepListArrows ? std::vector<int>{Enter} : std::vector<int>{Enter, Right, Left};
        case Button: return {Up, Down, Right, Left};
        case Check: return {Enter, Up, Down, Right, Left};
        default: return {};
    }
}

}  // namespace

void EnterTabClass::AddExcludedControl(int control) { excluded_.insert(control); }

void EnterTabClass::AddTabStop(int control, int next) { tabStops_.push_back({control, next}); }

void EnterTabClass::SetAlerts(rt::Window& window, bool keepListArrows) {
    for (int n = 1; n <= window.lastControl(); ++n) {
        rt::Control* c = window.find(n);
        if (!c) continue;
        if (!excluded_.contains(n))
            for (int key : keysTakenOver(c->kind(), keepListArrows)) {
                c->alert(key);
                taken_.insert({n, key});
            }
        for (const TabStop& stop : tabStops_) {
            if (stop.control != n) continue;
            c->alert(Tab);
            taken_.insert({n, Tab});
            if (rt::Control* next = window.find(stop.next)) {
                next->alert(Shift | Tab);
                taken_.insert({stop.next, Shift | Tab});
            }
        }
    }
    window_ = &window;
}

bool EnterTabClass::TakeEvent() {
    if (!window_) return false;
    const rt::Event& event = window_->event();
    const int key = window_->keyCode();
    const bool keyEvent = event.code == rt::ev::PreAlertKey || event.code == rt::ev::AlertKey;
    if (!keyEvent || event.control == 0 || !taken_.contains({event.control, key})) return false;
    if (key == Tab || key == (Shift | Tab)) return takeTabStop(key, event.control);
    if (event.code != rt::ev::AlertKey) return false;
    const rt::Control* control = window_->find(event.control);
    switch (key) {
        case Enter:
            window_->pressKey(control && control->kind() == rt::ControlKind::TextBox ? Shift | Enter : Tab);
            return true;
        case Up:
        case Left: window_->pressKey(Shift | Tab); return true;
        case Down:
        case Right: window_->pressKey(Tab); return true;
        default: return false;
    }
}

// Tab selects the stop's next control, Shift+Tab the control whose next
// this one is. Without a pair, and on an excluded control, the key keeps the
// window's own order.
bool EnterTabClass::takeTabStop(int key, int control) {
    const TabStop* pair = nullptr;
    if (!excluded_.contains(control))
        for (const TabStop& stop : tabStops_)
            if ((key == Tab ? stop.control : stop.next) == control) {
                pair = &stop;
                break;
            }
    if (!pair) {
        if (window_->event().code == rt::ev::PreAlertKey) window_->keepKeyAction();
        return false;
    }
    if (window_->event().code != rt::ev::AlertKey) return false;
    window_->select(key == Tab ? pair->next : pair->control);
    return true;
}

}  // namespace vlmap
