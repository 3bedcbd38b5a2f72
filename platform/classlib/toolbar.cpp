#include "classlib/toolbar.h"

#include <algorithm>
#include <array>

#include "classlib/window_manager.h"
#include "runtime/window/keys.h"
#include "runtime/window/window.h"

namespace cl {

namespace {

struct ButtonInfo {
    ToolbarButton button;
    const char* use;
    int key;  // the key that moves the list's highlight; 0 none
};

constexpr std::array<ButtonInfo, 13> kButtons{{
    {ToolbarButton::Top, "?Toolbar:Top", rt::keys::Home},
    {ToolbarButton::PageUp, "?Toolbar:PageUp", rt::keys::PgUp},
    {ToolbarButton::Up, "?Toolbar:Up", rt::keys::Up},
    {ToolbarButton::Down, "?Toolbar:Down", rt::keys::Down},
    {ToolbarButton::PageDown, "?Toolbar:PageDown", rt::keys::PgDn},
    {ToolbarButton::Bottom, "?Toolbar:Bottom", rt::keys::End},
    {ToolbarButton::Locate, "?Toolbar:Locate", 0},
    {ToolbarButton::Insert, "?Toolbar:Insert", 0},
    {ToolbarButton::Change, "?Toolbar:Change", 0},
    {ToolbarButton::Delete, "?Toolbar:Delete", 0},
    {ToolbarButton::Select, "?Toolbar:Select", 0},
    {ToolbarButton::History, "?Toolbar:History", 0},
    {ToolbarButton::Help, "?Toolbar:Help", 0},
}};

const ButtonInfo& info(ToolbarButton button) { return kButtons[static_cast<std::size_t>(button)]; }

}  // namespace

const char* toolbarUseName(ToolbarButton button) { return info(button).use; }

void ToolbarClass::Init(WindowManager& manager) {
    manager_ = &manager;
    manager.AddItem(*this);
}

void ToolbarClass::AddTarget(const ToolbarTarget& target) { targets_.push_back(target); }

void ToolbarClass::SetTarget(int list) {
    auto t = std::find_if(targets_.begin(), targets_.end(), [&](const ToolbarTarget& x) { return x.list == list; });
    if (t != targets_.end()) current_ = static_cast<int>(t - targets_.begin());
}

int ToolbarClass::Target() const {
    if (!manager_ || !manager_->Opened()) return targets_.empty() ? 0 : targets_[current_].list;
    const ToolbarTarget* t = target();
    return t ? t->list : 0;
}

// The current target while its list can be seen, else the first that can.
const ToolbarTarget* ToolbarClass::target() const {
    if (targets_.empty()) return nullptr;
    const rt::Window& w = manager_->Window();
    auto seen = [&](const ToolbarTarget& t) {
        const rt::Control* list = w.find(t.list);
        return list && list->visible();
    };
    if (seen(targets_[current_])) return &targets_[current_];
    auto t = std::find_if(targets_.begin(), targets_.end(), seen);
    return t == targets_.end() ? nullptr : &*t;
}

int ToolbarClass::usable(int control) const {
    const rt::Control* c = manager_->Window().find(control);
    return c && c->visible() && c->enabled() ? control : 0;
}

// The control a button acts on (the list for the moves); 0 when it has none.
int ToolbarClass::controlFor(ToolbarButton button) const {
    switch (button) {
        case ToolbarButton::History: return manager_->HistoryKey != 0 ? usable(lastField_) : 0;
        case ToolbarButton::Help: return usable(lastField_);
        default: break;
    }
    const ToolbarTarget* t = target();
    if (!t) return 0;
    switch (button) {
        case ToolbarButton::Locate: return usable(t->locator);
        case ToolbarButton::Insert: return usable(t->insert);
        case ToolbarButton::Change: return usable(t->change);
        case ToolbarButton::Delete: return usable(t->remove);
        case ToolbarButton::Select: return usable(t->select);
        default: return usable(t->list);
    }
}

void ToolbarClass::TakeToolbar(ToolbarButton button) {
    rt::Window& w = manager_->Window();
    const int control = controlFor(button);
    if (control == 0) return;
    const ToolbarTarget* t = target();
    switch (button) {
        case ToolbarButton::History:
            w.select(control);
            w.pressKey(manager_->HistoryKey);
            break;
        case ToolbarButton::Help:
            w.select(control);
            w.pressKey(rt::keys::F1);
            break;
        case ToolbarButton::Locate: w.select(control); break;
        case ToolbarButton::Insert:
        case ToolbarButton::Change:
        case ToolbarButton::Delete:
        case ToolbarButton::Select:
            w.select(t->list);
            w.post(rt::ev::Accepted, control);
            break;
        default:
            w.select(control);
            w.pressKey(info(button).key);
            break;
    }
}

Level ToolbarClass::TakeEvent() {
    rt::Window& w = manager_->Window();
    const rt::Event& e = w.event();
    const std::vector<int>& numbers = buttons();
    auto pressed = std::find(numbers.begin(), numbers.end(), e.control);
    if (e.control != 0 && pressed != numbers.end()) {
        if (e.code == rt::ev::Accepted) TakeToolbar(kButtons[std::size_t(pressed - numbers.begin())].button);
        enableButtons();
        return e.code == rt::ev::Accepted ? Level::Notify : Level::Benign;
    }
    if (e.code == rt::ev::Selected) {
        lastField_ = e.control;
        for (const ToolbarTarget& t : targets_)
            if (e.control == t.list || (t.locator != 0 && e.control == t.locator)) SetTarget(t.list);
    }
    enableButtons();
    return Level::Benign;
}

void ToolbarClass::Reset(bool force) {
    (void)force;
    enableButtons();
}

void ToolbarClass::enableButtons() {
    rt::Window& w = manager_->Window();
    const std::vector<int>& numbers = buttons();
    for (std::size_t i = 0; i < kButtons.size(); ++i)
        if (rt::Control* c = numbers[i] ? w.find(numbers[i]) : nullptr) c->disabled = controlFor(kButtons[i].button) == 0;
}

const std::vector<int>& ToolbarClass::buttons() const {
    const rt::Window& w = manager_->Window();
    if (buttonsOf_ == &w && buttonsControls_ == w.lastControl() && buttonsRenamings_ == w.renamings())
        return buttons_;
    buttons_.clear();
    for (const ButtonInfo& b : kButtons) {
        const rt::Control* c = w.find(b.use);
        buttons_.push_back(c ? c->number() : 0);
    }
    buttonsOf_ = &w;
    buttonsControls_ = w.lastControl();
    buttonsRenamings_ = w.renamings();
    return buttons_;
}

}  // namespace cl
