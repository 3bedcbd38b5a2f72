/*
 * Builds a live window from its declaration, finds its controls by name or number, carries values
 * between controls and their bound variables, and opens and closes the window. Control n sits at
 * index n - 1, and a destroyed control leaves an empty slot, so the others keep their numbers.
 * Names lead to numbers through byName_, keyed by nameKey. display() writes variables into
 * controls and update() reads them back; refusedOver_ ties the two together when typed text does
 * not read. open() puts the window on the thread's stack and queues its first events, and close()
 * undoes this.
 */
#include "runtime/window/window.h"

#include <algorithm>
#include <stdexcept>

#include "runtime/picture.h"
#include "runtime/window/user_port.h"

namespace rt {

namespace {

// Bottom to top in order of opening. The pointers do not own their windows; the destructor calls
// close(), so a window that goes away leaves no pointer behind.
thread_local std::vector<Window*> openWindows;

// Use names are matched without the "?" and without regard to case.
std::string nameKey(std::string_view use) {
    // One leading "?" goes and only ASCII letters are folded, so "?Ok" and "ok" both give "OK".
    if (!use.empty() && use[0] == '?') use.remove_prefix(1);
    std::string key(use);
    for (char& c : key)
        if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
    return key;
}

std::string_view trimmed(std::string_view s) {
    std::size_t first = s.find_first_not_of(' ');
    // An all-blank text leaves here, since substr would throw when given npos. Only spaces count
    // as blanks; tabs stay.
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

// Two values a control compares (a check box's variable with its on value,
// an option's with a radio's): equal as numbers when both are numbers, else
// as texts without surrounding blanks.
bool sameValue(std::string_view a, std::string_view b) {
    // "1.50" equals "1.5" as numbers, while "Yes" and "YES" differ, as the text comparison heeds
    // case.
    Decimal x, y;
    if (Decimal::tryFromText(a, x) && Decimal::tryFromText(b, y)) return x == y;
    return trimmed(a) == trimmed(b);
}

}  // namespace

Window* activeWindow() { return openWindows.empty() ? nullptr : openWindows.back(); }

Window::Window(const WindowDecl& decl)
    : title(decl.title),
      icon(decl.icon),
      helpId(decl.help),
      font(decl.font),
      alerts(decl.alerts),
      dropIds(decl.drop),
      timer(decl.timer),
      x(decl.at.x),
      y(decl.at.y),
      procedure_(decl.procedure),
      width_(decl.at.width),
      height_(decl.at.height) {
    for (const ControlDecl& c : decl.controls) {
        int parent = 0;
        // The control's own name is registered only further down, so a parent must be an earlier
        // control and a control naming itself is refused too.
        if (!c.parent.empty() && (parent = lookup(c.parent)) == 0)
            throw std::logic_error("window \"" + title + "\": control " + c.use + " is in " + c.parent +
                                   ", which does not come before it");
        int n = lastControl() + 1;
        controls_.push_back(std::make_unique<Control>(*this, n, c, parent));
        if (!c.under.list.empty()) {
            const int list = lookup(c.under.list);
            if (list == 0 || control(list).kind() != ControlKind::List)
                throw std::logic_error("window \"" + title + "\": control " + c.use + " stands under " + c.under.list +
                                       ", which is no list before it");
            control(n).underList = list;
            control(n).underColumn = c.under.column;
        }
        // Names that differ only in case or the "?" clash here. A control without a name is
        // reached by number alone.
        if (!c.use.empty() && !byName_.emplace(nameKey(c.use), n).second)
            throw std::logic_error("window \"" + title + "\": two controls named " + c.use);
        // The first tab of a sheet with no choice yet makes it 1; later tabs find it set and leave
        // it.
        if (c.kind == ControlKind::Tab && parent && control(parent).choice == 0) control(parent).choice = 1;
    }
}

Window::~Window() { close(); }

void Window::setSize(int width, int height) {
    if (width == width_ && height == height_) return;
    width_ = width;
    height_ = height;
    if (open_) queue(ev::Resized, 0);
}

bool Window::alerted(int key) const { return std::find(alerts.begin(), alerts.end(), key) != alerts.end(); }

void Window::alert(int key) {
    if (!alerted(key)) alerts.push_back(key);
}

void Window::unalert(int key) { std::erase(alerts, key); }

Control& Window::control(std::string_view useName) { return control(number(useName)); }

// The reference stays good while controls are added, because the vector holds pointers; destroy()
// ends it.
Control& Window::control(int number) {
    if (Control* c = find(number)) return *c;
    throw UnknownControl(label() + " has no control " + std::to_string(number));
}

const Control& Window::control(int number) const { return const_cast<Window*>(this)->control(number); }

Control* Window::find(std::string_view useName) { return find(lookup(useName)); }

const Control* Window::find(std::string_view useName) const { return find(lookup(useName)); }

Control* Window::find(int number) {
    // Also turns the 0 that lookup() gives for an unknown name into null.
    if (number < 1 || number > lastControl()) return nullptr;
    return controls_[number - 1].get();
}

const Control* Window::find(int number) const { return const_cast<Window*>(this)->find(number); }

int Window::number(std::string_view useName) const {
    if (int n = lookup(useName)) return n;
    throw UnknownControl(label() + " has no control " + std::string(useName));
}

int Window::lookup(std::string_view useName) const {
    auto it = byName_.find(nameKey(useName));
    return it == byName_.end() ? 0 : it->second;
}

std::string Window::label() const {
    std::string name = "window \"" + title + "\"";
    if (!procedure_.empty()) name += " (" + procedure_ + ")";
    return name;
}

Control& Window::create(ControlKind kind, int parent) {
    int n = lastControl() + 1;
    controls_.push_back(std::make_unique<Control>(*this, n, ControlDecl{.kind = kind}, parent));
    controls_.back()->hidden = true;
    return *controls_.back();
}

// Empties the slot without closing the gap: with 3 of 5 controls destroyed, lastControl() is still
// 5 and the next create() gives 6. An unknown number is ignored. The name is taken out first, as
// it is read from the control.
void Window::destroy(int number) {
    Control* c = find(number);
    if (!c) return;
    if (!c->useName().empty()) {
        byName_.erase(nameKey(c->useName()));
        ++renamings_;
    }
    controls_[number - 1].reset();
    if (focus_ == number) focus_ = 0;
}

void Window::rename(int number, std::string useName) {
    Control& c = control(number);
    if (!useName.empty()) {
        int holder = lookup(useName);
        // The same key again, such as "?Ok" for "OK", changes nothing, not even the stored
        // spelling or renamings_.
        if (holder == number) return;
        if (holder) throw std::logic_error(label() + ": two controls named " + useName);
    }
    if (!c.useName_.empty()) byName_.erase(nameKey(c.useName_));
    if (!useName.empty()) byName_.emplace(nameKey(useName), number);
    c.useName_ = std::move(useName);
    ++renamings_;
}

std::string cellUseName(std::string_view list, int row, int column) {
    if (list.empty()) return {};
    return std::string(list) + "[" + std::to_string(row) + "," + std::to_string(column) + "]";
}

// Only ties the variable to the control; its value shows at the next display().
void Window::bind(std::string_view useName, Use variable) { control(useName).use() = variable; }

void Window::display() {
    for (int n = 1; n <= lastControl(); ++n)
        if (find(n)) display(n);
}

void Window::display(int number) {
    Control& c = control(number);
    if (!c.use()) return;
    switch (c.kind()) {
        case ControlKind::Check: c.checked = sameValue(c.use().plain(), c.value); return;
        case ControlKind::Option: c.choice = radioFor(number, c.use().plain()); return;
        case ControlKind::Sheet:
        case ControlKind::Progress: {
            Decimal d;
            // A value that is no number counts as 0.
            int value = Decimal::tryFromText(c.use().plain(), d) ? static_cast<int>(d.toInt()) : 0;
            (c.kind() == ControlKind::Sheet ? c.choice : c.progress) = value;
            return;
        }
        default: break;
    }
    // refusedOver_ holds the variable's value at the time the typed text was refused. With the
    // variable at 5 and "abc" refused, "abc" stays shown while the variable is 5; once the program
    // sets 7, the mark is dropped and 7 is shown.
    if (c.refusedOver_) {
        if (*c.refusedOver_ == c.use().plain()) return;  // what the user typed stays to be put right
        c.refusedOver_.reset();
    }
    c.text = c.use().format(c.parsedPicture());
    if (c.hasList()) c.list().selected = c.list().find(c.text);
}

bool Window::update() {
    bool read = true;
    for (int n = 1; n <= lastControl(); ++n)
        if (find(n) && !update(n)) read = false;
    return read;
}

bool Window::update(int number) {
    Control& c = control(number);
    if (!c.use()) return true;
    try {
        switch (c.kind()) {
            case ControlKind::Check: c.use().setPlain(c.checked ? c.value : c.offValue); break;
            case ControlKind::Option:
                // choice is a position among the radios, so itemAt() turns it into a control
                // number. With no radio chosen the variable is left alone.
                if (int radio = c.choice ? itemAt(number, c.choice) : 0) c.use().setPlain(control(radio).value);
                break;
            case ControlKind::Sheet: c.use().setPlain(std::to_string(c.choice)); break;
            case ControlKind::Entry:
            case ControlKind::Spin:
            case ControlKind::Combo:
            case ControlKind::DropList:
            case ControlKind::DropCombo:
            case ControlKind::TextBox:
                // Reads back only a text that differs from what the variable would show. If 1.2345
                // shows as 1.23 and is untouched, the variable stays 1.2345; typing 1.24 replaces
                // it.
                if (c.text != c.use().format(c.parsedPicture())) c.use().deformat(c.text, c.parsedPicture());
                break;
            case ControlKind::List:
                // The variable takes the first column of the highlighted row; with no highlight it
                // keeps its value.
                if (int row = c.list().selected) c.use().deformat(c.list().cell(row, 1), c.parsedPicture());
                break;
            default: break;
        }
    } catch (const DeformatError&) {
        c.refusedOver_ = c.use().plain();
        return false;
    }
    c.refusedOver_.reset();
    return true;
}

int Window::firstRefused() const {
    for (int n = 1; n <= lastControl(); ++n) {
        const Control* c = find(n);
        // A refusal counts only while the variable is unchanged since; after that the next
        // display() replaces the text.
        if (c && acceptsInput(*c) && c->refusedOver_ && *c->refusedOver_ == c->use().plain()) return n;
    }
    return 0;
}

bool Window::change(int number, std::string_view text) {
    Control& c = control(number);
    switch (c.kind()) {
        // A text other than the on value clears the box, and update() then stores offValue: with
        // "Y" and "N", changing to "X" stores "N".
        case ControlKind::Check: c.checked = sameValue(text, c.value); break;
        case ControlKind::Option: c.choice = radioFor(number, text); break;
        default:
            c.text = text;
            if (c.hasList()) c.list().selected = c.list().find(text);
    }
    return update(number);
}

int Window::choice(int number) const {
    const Control& c = control(number);
    if (c.hasList()) return c.list().selected;
    return c.choice;
}

// Counts only tabs and radios, in window order. If option 4 holds a prompt 5 and radios 6 and 7,
// position 2 gives 7. Destroyed controls are passed over, so later positions move down.
int Window::itemAt(int container, int position) const {
    int seen = 0;
    for (const auto& c : controls_)
        if (c && c->parent() == container && (c->kind() == ControlKind::Tab || c->kind() == ControlKind::Radio) &&
            ++seen == position)
            return c->number();
    return 0;
}

int Window::radioFor(int option, std::string_view value) const {
    // itemAt() answering 0 past the last radio ends the loop; the first match wins.
    for (int position = 1; int radio = itemAt(option, position); ++position)
        if (sameValue(value, control(radio).value)) return position;
    return 0;
}

void Window::open() {
    if (open_) throw std::logic_error("window \"" + title + "\" is open already");
    // Asked before anything changes, so a port that refuses by throwing leaves the window closed
    // and off the stack.
    userPort().windowOpened(*this);
    open_ = true;
    ended_ = false;
    openWindows.push_back(this);
    for (const auto& c : controls_)
        if (c && c->kind() == ControlKind::Sheet) {
            // A sheet whose choice names no tab, or one not present, moves to its first present
            // tab: if tab 1 is absent and tab 2 present, choice becomes 2. With none present it
            // stays as it was.
            const Control* shown = find(itemAt(c->number(), c->choice));
            for (int position = 1; int tab = itemAt(c->number(), position); ++position)
                if ((!shown || !shown->present()) && control(tab).present()) {
                    c->choice = position;
                    break;
                }
        }
    display();
    queue(ev::OpenWindow, 0);
    queue(ev::GainFocus, 0);
    // Left as a step so that a focus the program sets before it runs is kept: the loop does
    // nothing once focus_ is set.
    steps_.push_back([this] {
        for (int n = 1; n <= lastControl() && !focus_; ++n)
            if (Control* c = find(n); c && takesFocus(*c)) focusOn(n);
    });
}

void Window::close() {
    // Makes a second call harmless, such as the destructor's after an explicit close().
    if (!open_) return;
    open_ = false;
    acceptAll_ = false;
    // Drops whatever is still waiting, so nothing left over is delivered if the window is opened
    // again.
    events_.clear();
    steps_.clear();
    keys_.clear();
    dropped_ = 0;
    aliases_.clear();
    // Must come before activeWindow() below, which would otherwise still answer this window when
    // it is on top.
    std::erase(openWindows, this);
    userPort().windowClosed(*this);
    if (Window* below = activeWindow()) below->queue(ev::GainFocus, 0);
}

}  // namespace rt
