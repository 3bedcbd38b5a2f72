// What the user's input does to a window: the runtime's normal handling of
// typing, keys, clicks, choices, dragging and dropping.

#include <algorithm>

#include "runtime/text.h"
#include "runtime/utf8.h"
#include "runtime/window/keys.h"
#include "runtime/window/window.h"

namespace rt {

namespace {

// Every word starting with a capital, the rest of it in small letters.
std::string capitalised(std::string_view text) {
    std::string result;
    bool wordStart = true;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t at = i;
        nextCodePoint(text, i);
        std::string_view ch = text.substr(at, i - at);
        result += wordStart ? UPPER(ch) : LOWER(ch);
        wordStart = ch == " ";
    }
    return result;
}

}  // namespace

void Window::take(const UserInput& input) {
    using Kind = UserInput::Kind;
    switch (input.kind) {
        case Kind::Tick:
            if (timer > 0) queue(ev::Timer, 0);
            return;
        case Kind::Close: queue(ev::CloseWindow, 0); return;
        case Kind::DropFiles: return dropFiles(input);
        case Kind::Drag: return drag(input);
        case Kind::MouseMove: return moveMouse(input);
        case Kind::MouseUp: return releaseMouse();
        case Kind::CloseUp:
            if (dropped_) closeUp();
            return;
        case Kind::Resize:
            // Never below the window's smallest size; a maximised window keeps its size.
            if (maximized || input.width <= 0 || input.height <= 0) return;
            return setSize(std::max(input.width, minWidth), std::max(input.height, minHeight));
        default: break;
    }
    Control* c = find(input.control);
    if (input.kind == Kind::Key && !c) return pressed(input.code, 0);
    if (!c || !c->visible() || !c->enabled()) return;
    int n = c->number();
    switch (input.kind) {
        case Kind::Key:
            if (takesFocus(*c)) focusOn(n);
            steps_.push_back([this, code = input.code] { pressed(code, 0); });
            return;
        case Kind::Type:
            if (takesFocus(*c)) focusOn(n);
            steps_.push_back([this, n, text = input.text] {
                if (Control* typedInto = find(n)) typed(*typedInto, text);
            });
            return;
        case Kind::Click:
            pressMouse(*c, input);
            steps_.push_back([this] { releaseMouse(); });
            return;
        case Kind::MouseDown: return pressMouse(*c, input);
        case Kind::DropDown:
            if (!showsRows(c->kind()) || c->kind() == ControlKind::List) return;
            if (takesFocus(*c)) focusOn(n);
            steps_.push_back([this, n] {
                if (Control* list = find(n)) dropDown(*list);
            });
            return;
        case Kind::ColumnWidth: {
            // Only a column marked resizable takes the width the user drags it to.
            if (c->kind() != ControlKind::List || input.column < 1 ||
                input.column > static_cast<int>(c->list().columns.size()) || input.width < 0)
                return;
            ListColumn& column = c->list().columns[input.column - 1];
            if (has(column.flags, ColumnFlag::Resizable)) column.width = input.width;
            return;
        }
        case Kind::Choose:
            if (takesFocus(*c)) focusOn(n);
            steps_.push_back([this, n, item = input.item] {
                if (Control* chosen = find(n)) choose(*chosen, item);
            });
            return;
        default: return;
    }
}

// A key or mouse button on a control (0: the focused control): the alert
// events when the control or the window alerts it, else its normal action.
void Window::pressed(int code, int control) {
    for (const KeyAlias& alias : aliases_)
        if (alias.key == code) {
            code = alias.as;
            break;
        }
    if (dropped_ && !keys::isMouse(code)) return droppedKey(code);
    keyCode_ = code;
    keyState_ = keys::modifiers(code);
    int target = control ? control : focus_;
    Step action;
    if (keys::isMouse(code))
        action = [this, target, code] {
            if (Control* c = find(target)) clickAction(*c, code);
        };
    else
        action = [this, code] { keyAction(code); };
    const Control* c = find(target);
    if (c && c->alerted(code)) {
        queue(ev::PreAlertKey, target);
        keyActionAfterAlert_ = std::move(action);
    } else if (alerted(code)) {
        queue(ev::PreAlertKey, 0);
        keyActionAfterAlert_ = std::move(action);
    } else {
        action();
    }
}

void Window::aliasKey(int key, int as) {
    std::erase_if(aliases_, [key](const KeyAlias& alias) { return alias.key == key; });
    if (key != as) aliases_.push_back({key, as, dropped_ != 0});
}

void Window::dropDown(Control& c) {
    if (dropped_ == c.number()) return;
    if (dropped_) closeUp();
    dropped_ = c.number();
    queue(ev::DroppedDown, dropped_);
}

void Window::closeUp() {
    queue(ev::ClosedUp, dropped_);
    dropped_ = 0;
    std::erase_if(aliases_, [](const KeyAlias& alias) { return alias.untilClosedUp; });
}

// A key while a list is dropped down: the list has it.
void Window::droppedKey(int code) {
    keyCode_ = code;
    keyState_ = keys::modifiers(code);
    switch (code) {
        case keys::Enter:
        case keys::Esc: return closeUp();
        case keys::Tab:
        case keys::Tab | keys::Shift: closeUp(); return keyAction(code);
        case keys::Up:
        case keys::Down:
        case keys::PgUp:
        case keys::PgDn:
        case keys::Home:
        case keys::End: return keyAction(code);
        default: return;
    }
}

void Window::keyAction(int code) {
    Control* c = find(focus_);
    switch (code) {
        case keys::Tab: return focusStep(1);
        case keys::Tab | keys::Shift: return focusStep(-1);
        case keys::Esc: return queue(ev::CloseWindow, 0);
        case keys::Enter:
            if (c && c->kind() == ControlKind::Button) return queue(ev::Accepted, focus_);
            for (const auto& b : controls_)
                if (b && b->kind() == ControlKind::Button && b->defaultButton && b->visible() && b->enabled())
                    return queue(ev::Accepted, b->number());
            return;
        case keys::Space:
            if (c && (c->kind() == ControlKind::Button || c->kind() == ControlKind::Check))
                clickAction(*c, keys::MouseLeft);
            return;
        default: break;
    }
    if (!c) return;
    int step = code == keys::Up ? 1 : code == keys::Down ? -1 : 0;
    if (c->kind() == ControlKind::Spin && step != 0) {
        update(focus_);
        Decimal value, was;
        if (!c->use() || !Decimal::tryFromText(c->use().plain(), was)) return;
        value = was + Decimal(step * c->range.step);
        if (c->range.low < c->range.high)
            value = std::clamp(value, Decimal(c->range.low), Decimal(c->range.high));
        if (value == was) return;
        c->use().setPlain(value.toText());
        display(focus_);
        queue(ev::NewSelection, focus_);
        if (c->immediate) queue(ev::Accepted, focus_);
        return;
    }
    if (!c->hasList() || c->list().rowCount() == 0) return;
    ListBox& list = c->list();
    int page = std::max(1, list.rowsVisible(c->width(), c->height()));
    int row = list.selected;
    switch (code) {
        case keys::Up: row -= 1; break;
        case keys::Down: row += 1; break;
        case keys::PgUp: row -= page; break;
        case keys::PgDn: row += page; break;
        case keys::Home: row = 1; break;
        case keys::End: row = list.rowCount(); break;
        default: return;
    }
    row = std::clamp(row, 1, list.rowCount());
    if (row == list.selected) return;
    if (c->kind() == ControlKind::List) {
        list.selected = row;
        queue(ev::NewSelection, focus_);
    } else {
        choose(*c, row);
    }
}

void Window::clickAction(Control& c, int code) {
    int button = keys::base(code);
    if (button != keys::MouseLeft && button != keys::MouseLeft2) return;
    int n = c.number();
    if (takesFocus(c)) focusOn(n);
    switch (c.kind()) {
        case ControlKind::Button: return queue(ev::Accepted, n);
        case ControlKind::Check:
            c.checked = !c.checked;
            update(n);
            return queue(ev::Accepted, n);
        case ControlKind::Radio:
            if (Control* option = find(c.parent()))
                for (int position = 1; int radio = itemAt(option->number(), position); ++position)
                    if (radio == n) choose(*option, position);
            return;
        case ControlKind::Tab:
            if (c.headerShown()) showTabsOf(n);
            return;
        case ControlKind::List:
            if (mouse_.row < 1 || mouse_.row > c.list().rowCount()) return;
            c.list().selected = mouse_.row;
            if (mouse_.column > 0) c.list().column = mouse_.column;
            queue(ev::NewSelection, n);
            if (button == keys::MouseLeft2) queue(ev::Accepted, n);
            return;
        default: return;
    }
}

void Window::choose(Control& c, int item) {
    int n = c.number();
    switch (c.kind()) {
        case ControlKind::List:
            if (item < 1 || item > c.list().rowCount()) return;
            c.list().selected = item;
            return queue(ev::NewSelection, n);
        case ControlKind::DropList:
        case ControlKind::Combo:
        case ControlKind::DropCombo:
            if (item < 1 || item > c.list().rowCount()) return;
            c.list().selected = item;
            c.text = c.list().cell(item, 1);
            queue(ev::NewSelection, n);
            if (!update(n)) return queue(ev::Rejected, n);
            return queue(ev::Accepted, n);
        case ControlKind::Sheet:
            if (int tab = itemAt(n, item); tab && !c.wizard && control(tab).present()) showTabsOf(tab);
            return;
        case ControlKind::Option:
            if (!itemAt(n, item)) return;
            c.choice = item;
            update(n);
            return queue(ev::Accepted, n);
        default: return;
    }
}

void Window::typed(Control& c, std::string_view text) {
    std::string shown = c.caseMode == CaseMode::Upper        ? UPPER(text)
                        : c.caseMode == CaseMode::Capitalise ? capitalised(text)
                                                             : std::string(text);
    c.selStart = static_cast<int>(charCount(shown)) + 1;
    c.selEnd = 0;
    c.text = std::move(shown);
    if (c.hasList()) c.list().selected = c.list().find(c.text);
    if (!update(c.number())) return queue(ev::Rejected, c.number());
    display(c.number());
    queue(ev::Accepted, c.number());
}

// Where a click lands: in a list, on the cell of the row and column given
// (the header is row 0; on a divider, at the column's right edge).
void Window::placeMouse(const Control& c, int row, int column, bool divider) {
    mouse_ = {c.number(), c.x + 1, c.y + 1, row, column, divider};
    if (!c.hasList() || c.list().columns.empty()) return;
    const ListBox& list = c.list();
    mouse_.column = std::max(1, std::min(column, static_cast<int>(list.columns.size())));
    int left = list.columnLeft(mouse_.column);
    int width = list.columns[mouse_.column - 1].width;
    mouse_.x = c.x + (divider ? left + width - 1 : left + (width > 1 ? 1 : 0));
    mouse_.y = c.y + (row <= 0 ? 1 : list.headerHeight() + (row - 1) * list.lineHeight + 1);
}

void Window::pressMouse(const Control& c, const UserInput& input) {
    placeMouse(c, input.row, input.column, input.divider);
    buttonHeld_ = true;
    captureKnown_ = false;
    pressX_ = mouse_.x;
    pressY_ = mouse_.y;
    pressed(input.code, c.number());
}

// The tracking region under the point (the last created, when several
// overlap); 0 none.
int Window::regionAt(int x, int y) const {
    for (int n = lastControl(); n >= 1; --n)
        if (tracks(n, x, y)) return n;
    return 0;
}

bool Window::tracks(int region, int x, int y) const {
    const Control* c = find(region);
    if (!c || c->kind() != ControlKind::Region || !c->immediate || !c->visible()) return false;
    Bounds b = c->bounds();
    return x >= b.x && x < b.x + b.width && y >= b.y && y < b.y + b.height;
}

// While the button is held, only the region it went down on hears the mouse.
int Window::trackingAt(int x, int y) {
    if (!buttonHeld_) return regionAt(x, y);
    return tracks(captured(), x, y) ? captured() : 0;
}

int Window::captured() {
    if (!captureKnown_) {
        capture_ = regionAt(pressX_, pressY_);
        captureKnown_ = true;
    }
    return capture_;
}

// The mouse goes to a control (to a list's cell), or away from every
// control: the tracking regions it leaves, comes over or moves over hear it.
void Window::moveMouse(const UserInput& input) {
    const int before = trackingAt(mouse_.x, mouse_.y);
    const Control* c = find(input.control);
    if (c && c->visible())
        placeMouse(*c, input.row, input.column, input.divider);
    else
        mouse_ = {0, -1, -1, -1, 0, false};
    const int after = trackingAt(mouse_.x, mouse_.y);
    if (before && before != after) queue(ev::MouseOut, before);
    if (after && after != before) queue(ev::MouseIn, after);
    if (after && after == before) queue(ev::MouseMove, after);
}

// The button comes up: the region that has the mouse captured hears of it
// wherever the mouse is, else a tracking region under the mouse.
void Window::releaseMouse() {
    if (!buttonHeld_) return;
    int region = captured();
    buttonHeld_ = false;
    if (!region || !find(region) || !find(region)->visible()) region = regionAt(mouse_.x, mouse_.y);
    if (region) queue(ev::MouseUp, region);
}

void Window::drag(const UserInput& input) {
    const Control* source = find(input.control);
    const Control* target = find(input.target);
    if (!source || !target || !source->visible() || !source->enabled() || !target->visible() || !target->enabled())
        return;
    auto id = std::find_if(source->dragIds.begin(), source->dragIds.end(), [&](const std::string& d) {
        return std::find(target->dropIds.begin(), target->dropIds.end(), d) != target->dropIds.end();
    });
    if (id == source->dragIds.end()) return;
    int from = source->number(), onto = target->number(), row = input.row, targetRow = input.targetRow;
    int held = keys::modifiers(input.code);
    steps_.push_back([this, from, row] {
        Control* c = find(from);
        if (!c || !c->hasList() || row < 1 || row > c->list().rowCount() || row == c->list().selected) return;
        c->list().selected = row;
        queue(ev::NewSelection, from);
    });
    steps_.push_back([this, from, onto, targetRow, held, dragged = *id] {
        const Control* t = find(onto);
        if (!t) return;
        keyState_ = held;
        placeMouse(*t, targetRow > 0 ? targetRow : -1, 0, false);
        dragId_ = dragged;
        files_.clear();
        queue(ev::Drag, from);
        queue(ev::Drop, onto);
    });
}

void Window::dropFiles(const UserInput& input) {
    static const std::string kFiles = "~FILE";
    const std::vector<std::string>* accepted = &dropIds;
    if (input.control) {
        const Control* c = find(input.control);
        if (!c || !c->visible() || !c->enabled()) return;
        accepted = &c->dropIds;
        placeMouse(*c, -1, 0, false);
    }
    if (std::find(accepted->begin(), accepted->end(), kFiles) == accepted->end()) return;
    dragId_ = kFiles;
    files_ = input.files;
    queue(ev::Drop, input.control);
}

}  // namespace rt
