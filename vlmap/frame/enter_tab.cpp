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

void EnterTabClass::SetAlerts(rt::Window& window, bool keepListArrows) {
    for (int n = 1; n <= window.lastControl(); ++n) {
        rt::Control* c = window.find(n);
        if (!c || excluded_.contains(n)) continue;
        for (int key : keysTakenOver(c->kind(), keepListArrows)) c->alert(key);
    }
    window_ = &window;
}

bool EnterTabClass::TakeEvent() {
    if (!window_) return false;
    const rt::Event& event = window_->event();
    if (event.code != rt::ev::AlertKey || event.control == 0 || excluded_.contains(event.control)) return false;
    const rt::Control* control = window_->find(event.control);
    switch (window_->keyCode()) {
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

}  // namespace vlmap
