// The accept loop: the event queue, posting, focus and the accept-all pass.

#include <stdexcept>

#include "runtime/window/user_port.h"
#include "runtime/window/window.h"

namespace rt {

bool Window::accept() {
    if (!open_ || ended_) return false;
    if (activeWindow() != this)
        throw std::logic_error("the loop of window \"" + title + "\" runs while window \"" + activeWindow()->title +
                               "\" is open over it");
    finishEvent();
    if (ended_) return false;
    for (;;) {
        if (!events_.empty()) {
            current_ = events_.front();
            events_.pop_front();
            userPort().eventDelivered(*this, current_);
            return true;
        }
        if (!steps_.empty()) {
            Step step = std::move(steps_.front());
            steps_.pop_front();
            step();
        } else if (!keys_.empty()) {
            int key = keys_.front();
            keys_.pop_front();
            pressed(key, 0);
        } else {
            take(userPort().nextInput(*this));
        }
    }
}

// What follows from the event the program has just handled.
void Window::finishEvent() {
    const Event done = current_;
    current_ = {};
    if (done.code == ev::PreAlertKey && keyActionAfterAlert_) {
        Step action = std::move(keyActionAfterAlert_);
        keyActionAfterAlert_ = nullptr;
        if (keepKeyAction_) action();
        queue(ev::AlertKey, done.control);
    }
    if ((done.code == ev::CloseWindow || done.code == ev::CloseDown) && !refuseClose_) ended_ = true;
    keepKeyAction_ = false;
    refuseClose_ = false;
}

void Window::post(int code, int control) { queue(code, control); }

void Window::select(int number) {
    stopAcceptAll();
    Control* c = find(number);
    if (!c || !c->present() || !c->enabled()) return;
    showTabsOf(number);
    if (c->kind() == ControlKind::Tab) return;
    focus_ = number;
    queue(ev::Selected, number);
}

void Window::pressKey(int code) { keys_.push_back(code); }

void Window::acceptAll() {
    acceptAll_ = true;
    steps_.push_back([this] { nextAcceptAllField(1); });
}

void Window::nextAcceptAllField(int from) {
    if (!acceptAll_) return;
    for (int n = from; n <= lastControl(); ++n) {
        Control* c = find(n);
        if (!c || !acceptsInput(*c)) continue;
        bool blank = c->text.find_first_not_of(' ') == std::string::npos;
        if (c->required && blank && c->kind() != ControlKind::Check && c->kind() != ControlKind::Option) {
            select(n);
            return;
        }
        if (!update(n)) {
            select(n);
            queue(ev::Rejected, n);
            return;
        }
        queue(ev::Accepted, n);
        steps_.push_back([this, n] { nextAcceptAllField(n + 1); });
        return;
    }
    stopAcceptAll();
    queue(ev::Completed, 0);
}

bool Window::acceptsInput(const Control& c) const {
    switch (c.kind()) {
        case ControlKind::Entry:
        case ControlKind::Spin:
        case ControlKind::Combo:
        case ControlKind::DropList:
        case ControlKind::DropCombo:
        case ControlKind::Check:
        case ControlKind::Option:
        case ControlKind::TextBox: return c.present() && c.enabled() && !c.readOnly;
        default: return false;
    }
}

bool Window::takesFocus(const Control& c) const {
    switch (c.kind()) {
        case ControlKind::Entry:
        case ControlKind::Button:
        case ControlKind::Check:
        case ControlKind::Radio:
        case ControlKind::Spin:
        case ControlKind::Combo:
        case ControlKind::DropList:
        case ControlKind::DropCombo:
        case ControlKind::List:
        case ControlKind::TextBox: return c.visible() && c.enabled();
        default: return false;
    }
}

// Brings forward every tab that holds the control (or is it).
void Window::showTabsOf(int number) {
    for (Control* c = find(number); c; c = find(c->parent())) {
        if (c->kind() != ControlKind::Tab) continue;
        Control* sheet = find(c->parent());
        if (!sheet) continue;
        for (int position = 1; int tab = itemAt(sheet->number(), position); ++position)
            if (tab == c->number() && sheet->choice != position) {
                sheet->choice = position;
                queue(ev::NewSelection, sheet->number());
            }
    }
}

void Window::focusOn(int number) {
    if (focus_ == number) return;
    if (dropped_) closeUp();
    focus_ = number;
    queue(ev::Selected, number);
}

// Tab and Shift+Tab: the next (previous) control that takes the focus, in
// window order, going round.
void Window::focusStep(int direction) {
    int count = lastControl();
    for (int step = 1; step <= count; ++step) {
        int n = ((focus_ - 1 + direction * step) % count + count) % count + 1;
        if (Control* c = find(n); c && takesFocus(*c)) return focusOn(n);
    }
}

}  // namespace rt
