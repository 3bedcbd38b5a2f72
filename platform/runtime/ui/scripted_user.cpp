#include "runtime/ui/scripted_user.h"

#include <algorithm>
#include <atomic>

#include "runtime/picture.h"
#include "runtime/window/keys.h"
#include "runtime/window/window.h"

namespace rt {

namespace {

std::string quoted(std::string_view s) {
    std::string q = "\"";
    for (char c : s) {
        if (c == '"' || c == '\\') q += '\\';
        q += c;
    }
    return q + '"';
}

bool sameLabel(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::toupper(static_cast<unsigned char>(x)) == std::toupper(static_cast<unsigned char>(y));
           });
}

// A caption as the user reads it: without "&" marks and surrounding blanks.
std::string readable(std::string_view text) {
    std::string shown;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '&' && i + 1 < text.size()) ++i;
        shown += text[i];
    }
    std::size_t first = shown.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return shown.substr(first, shown.find_last_not_of(' ') - first + 1);
}

bool matches(const Window& w, const std::string& match) {
    return w.title.find(match) != std::string::npos || sameLabel(w.procedure(), match);
}

std::string clickWhat(std::string_view verb, const std::string& control, const ClickAt& at) {
    std::string what = std::string(verb) + " " + control;
    if (at.row >= 0) what += " row " + std::to_string(at.row);
    if (at.column > 0) what += " column " + std::to_string(at.column);
    if (at.divider) what += " divider";
    if (at.modifiers & keys::Shift) what += " shift";
    if (at.modifiers & keys::Ctrl) what += " ctrl";
    return what;
}

const char* iconName(Icon icon) {
    static const char* const names[] = {"None", "Information", "Question", "Exclamation", "Stop"};
    return names[static_cast<int>(icon)];
}

std::atomic<ScriptedUser::UnplayedStepsHandler> unplayedStepsHandler{nullptr};

}  // namespace

ScriptedUser::~ScriptedUser() {
    UnplayedStepsHandler handler = unplayedStepsHandler.load();
    if (!handler || failed_ || steps_.empty()) return;
    std::string report = "the script ended with " + std::to_string(steps_.size()) + " step" +
                         (steps_.size() == 1 ? "" : "s") + " not played (" + std::to_string(taken_) + " played):\n" +
                         pendingSteps();
    std::size_t from = transcript_.size() > 5 ? transcript_.size() - 5 : 0;
    for (std::size_t i = from; i < transcript_.size(); ++i) report += "  | " + transcript_[i] + "\n";
    handler(report);
}

ScriptedUser::UnplayedStepsHandler ScriptedUser::setUnplayedStepsHandler(UnplayedStepsHandler handler) {
    return unplayedStepsHandler.exchange(handler);
}

// Building the script.

ScriptedUser& ScriptedUser::add(Step step) {
    steps_.push_back(std::move(step));
    return *this;
}

ScriptedUser& ScriptedUser::addCancel(Kind kind, std::string what) {
    Step step{kind, std::move(what)};
    step.cancel = true;
    return add(std::move(step));
}

ScriptedUser& ScriptedUser::addInput(UserInput::Kind kind, std::string control, std::string what) {
    Step step{Kind::Input, std::move(what)};
    step.input.kind = kind;
    step.control = std::move(control);
    return add(std::move(step));
}

ScriptedUser& ScriptedUser::addClick(int button, std::string control, ClickAt at, std::string what,
                                     UserInput::Kind kind) {
    Step step{Kind::Input, std::move(what)};
    step.input.kind = kind;
    step.input.code = button | at.modifiers;
    step.input.row = at.row;
    step.input.column = at.column;
    step.input.divider = at.divider;
    step.control = std::move(control);
    return add(std::move(step));
}

ScriptedUser& ScriptedUser::window(std::string match) {
    Step step{Kind::Window, "window " + quoted(match)};
    step.match = std::move(match);
    return add(std::move(step));
}

ScriptedUser& ScriptedUser::type(std::string control, std::string text) {
    Step step{Kind::Input, "type " + control + " " + quoted(text)};
    step.input.kind = UserInput::Kind::Type;
    step.input.text = std::move(text);
    step.control = std::move(control);
    return add(std::move(step));
}

ScriptedUser& ScriptedUser::press(std::string control) {
    std::string what = "press " + control;
    return addClick(keys::MouseLeft, std::move(control), {}, std::move(what));
}

ScriptedUser& ScriptedUser::click(std::string control, ClickAt at) {
    std::string what = clickWhat("click", control, at);
    return addClick(keys::MouseLeft, std::move(control), at, std::move(what));
}

ScriptedUser& ScriptedUser::doubleClick(std::string control, ClickAt at) {
    std::string what = clickWhat("doubleclick", control, at);
    return addClick(keys::MouseLeft2, std::move(control), at, std::move(what));
}

ScriptedUser& ScriptedUser::rightClick(std::string control, ClickAt at) {
    std::string what = clickWhat("rightclick", control, at);
    return addClick(keys::MouseRight, std::move(control), at, std::move(what));
}

ScriptedUser& ScriptedUser::mouseDown(std::string control, ClickAt at) {
    std::string what = clickWhat("mousedown", control, at);
    return addClick(keys::MouseLeft, std::move(control), at, std::move(what), UserInput::Kind::MouseDown);
}

ScriptedUser& ScriptedUser::mouseMove(std::string control, ClickAt at) {
    std::string what = control.empty() ? "mousemove window" : clickWhat("mousemove", control, at);
    return addClick(0, std::move(control), at, std::move(what), UserInput::Kind::MouseMove);
}

ScriptedUser& ScriptedUser::mouseUp() { return addInput(UserInput::Kind::MouseUp, "", "mouseup"); }

ScriptedUser& ScriptedUser::dropDown(std::string control) {
    std::string what = "dropdown " + control;
    return addInput(UserInput::Kind::DropDown, std::move(control), std::move(what));
}

ScriptedUser& ScriptedUser::closeUp() { return addInput(UserInput::Kind::CloseUp, "", "closeup"); }

ScriptedUser& ScriptedUser::key(int code) { return key("", code); }

ScriptedUser& ScriptedUser::key(std::string control, int code) {
    std::string what = "key " + (control.empty() ? "" : control + " ") + keys::name(code);
    addInput(UserInput::Kind::Key, std::move(control), std::move(what));
    steps_.back().input.code = code;
    return *this;
}

ScriptedUser& ScriptedUser::choose(std::string control, int item) {
    std::string what = "choose " + control + " " + std::to_string(item);
    addInput(UserInput::Kind::Choose, std::move(control), std::move(what));
    steps_.back().number = item;
    return *this;
}

ScriptedUser& ScriptedUser::choose(std::string control, std::string item) {
    std::string what = "choose " + control + " " + quoted(item);
    addInput(UserInput::Kind::Choose, std::move(control), std::move(what));
    steps_.back().match = std::move(item);
    return *this;
}

ScriptedUser& ScriptedUser::drag(std::string from, int row, std::string onto, int targetRow, int modifiers) {
    std::string what = "drag " + from + " " + std::to_string(row) + " " + onto + " " + std::to_string(targetRow);
    if (modifiers & keys::Shift) what += " shift";
    if (modifiers & keys::Ctrl) what += " ctrl";
    addInput(UserInput::Kind::Drag, std::move(from), std::move(what));
    Step& step = steps_.back();
    step.target = std::move(onto);
    step.input.row = row;
    step.input.targetRow = targetRow;
    step.input.code = modifiers;
    return *this;
}

ScriptedUser& ScriptedUser::dropFiles(std::string control, std::vector<std::string> files) {
    std::string what = "drop " + (control.empty() ? std::string("window") : control);
    for (const std::string& f : files) what += " " + quoted(f);
    addInput(UserInput::Kind::DropFiles, std::move(control), std::move(what));
    steps_.back().input.files = std::move(files);
    return *this;
}

ScriptedUser& ScriptedUser::resize(int width, int height) {
    addInput(UserInput::Kind::Resize, "", "resize " + std::to_string(width) + " " + std::to_string(height));
    steps_.back().input.width = width;
    steps_.back().input.height = height;
    return *this;
}

ScriptedUser& ScriptedUser::columnWidth(std::string control, int column, int width) {
    std::string what = "columnwidth " + control + " " + std::to_string(column) + " " + std::to_string(width);
    addInput(UserInput::Kind::ColumnWidth, std::move(control), std::move(what));
    steps_.back().input.column = column;
    steps_.back().input.width = width;
    return *this;
}

ScriptedUser& ScriptedUser::ticks(int count) {
    Step step{Kind::Ticks, "ticks " + std::to_string(count)};
    step.number = count;
    return add(std::move(step));
}

ScriptedUser& ScriptedUser::close() { return addInput(UserInput::Kind::Close, "", "close"); }

ScriptedUser& ScriptedUser::inspect(std::function<void(Window&)> check) {
    Step step{Kind::Inspect, "inspect"};
    step.check = std::move(check);
    return add(std::move(step));
}

ScriptedUser& ScriptedUser::answer(int button, std::string match) {
    Step step{Kind::Message, "answer " + std::to_string(button) + (match.empty() ? "" : " " + quoted(match))};
    step.number = button;
    step.match = std::move(match);
    return add(std::move(step));
}

ScriptedUser& ScriptedUser::answerFile(std::string fileName) { return answerFiles({std::move(fileName)}); }

ScriptedUser& ScriptedUser::answerFiles(std::vector<std::string> fileNames) {
    Step step{Kind::Files, "file"};
    for (const std::string& f : fileNames) step.what += " " + quoted(f);
    step.files = std::move(fileNames);
    return add(std::move(step));
}

ScriptedUser& ScriptedUser::cancelFile() { return addCancel(Kind::Files, "file cancel"); }

ScriptedUser& ScriptedUser::answerFolder(std::string folder) {
    Step step{Kind::Folder, "folder " + quoted(folder)};
    step.match = std::move(folder);
    return add(std::move(step));
}

ScriptedUser& ScriptedUser::cancelFolder() { return addCancel(Kind::Folder, "folder cancel"); }

ScriptedUser& ScriptedUser::answerDate(Date date) {
    std::string shown = FORMAT(date, "@d2");
    std::size_t first = shown.find_first_not_of(' ');
    Step step{Kind::Date, "date " + (first == std::string::npos ? std::to_string(date) : shown.substr(first))};
    step.number = date;
    return add(std::move(step));
}

ScriptedUser& ScriptedUser::cancelDate() { return addCancel(Kind::Date, "date cancel"); }

ScriptedUser& ScriptedUser::answerColour(Colour colour) {
    Step step{Kind::Colour, "colour " + std::to_string(colour)};
    step.number = colour;
    return add(std::move(step));
}

ScriptedUser& ScriptedUser::cancelColour() { return addCancel(Kind::Colour, "colour cancel"); }

ScriptedUser& ScriptedUser::answerPrinter(bool confirm) {
    return confirm ? add(Step{Kind::Printer, "printer ok"}) : addCancel(Kind::Printer, "printer cancel");
}

ScriptedUser& ScriptedUser::choosePrinter(std::string printer) {
    Step step{Kind::Printer, "printer " + quoted(printer)};
    step.printer = std::move(printer);
    return add(std::move(step));
}

ScriptedUser& ScriptedUser::answerPopup(int item) {
    Step step{Kind::Popup, "popup " + std::to_string(item)};
    step.number = item;
    return add(std::move(step));
}

ScriptedUser& ScriptedUser::answerPopup(std::string item) {
    Step step{Kind::Popup, "popup " + quoted(item)};
    step.match = std::move(item);
    return add(std::move(step));
}

ScriptedUser& ScriptedUser::dismissPopup() { return addCancel(Kind::Popup, "popup cancel"); }

ScriptedUser& ScriptedUser::deadline(int events) {
    deadline_ = events;
    return *this;
}

std::string ScriptedUser::pendingSteps() const {
    std::string text;
    for (const Step& s : steps_) text += s.what + "\n";
    return text;
}

// Playing it.

void ScriptedUser::fail(const std::string& what) const {
    failed_ = true;
    std::string text = what;
    if (steps_.empty())
        text += "\n  after the last step (" + std::to_string(taken_) + " taken)";
    else
        text += "\n  at step " + std::to_string(taken_ + 1) + ": " + steps_.front().what;
    std::size_t from = transcript_.size() > 5 ? transcript_.size() - 5 : 0;
    for (std::size_t i = from; i < transcript_.size(); ++i) text += "\n  | " + transcript_[i];
    throw ScriptFailure(text);
}

void ScriptedUser::taken() {
    steps_.pop_front();
    ++taken_;
    idle_ = 0;
}

ScriptedUser::Step& ScriptedUser::expect(Kind kind, const std::string& shown) {
    transcript_.push_back(shown);
    if (steps_.empty() || steps_.front().kind != kind) {
        Window* active = activeWindow();
        fail("unexpected " + shown + (active ? " over " + active->label() : ""));
    }
    return steps_.front();
}

Control& ScriptedUser::usable(Window& window, const std::string& name, const Step&) {
    Control* c = window.find(name);
    if (!c) fail(window.label() + " has no control " + name);
    if (!c->visible()) fail(name + " of " + window.label() + " is not visible");
    if (!c->enabled()) fail(name + " of " + window.label() + " is disabled");
    return *c;
}

int ScriptedUser::itemOf(Window& window, const Control& c, const Step& step) {
    const std::string& name = step.control;
    if (c.hasList()) {
        int item = step.match.empty() ? step.number : c.list().find(step.match);
        if (item < 1 || item > c.list().rowCount())
            fail(name + " of " + window.label() + " has no row " +
                 (step.match.empty() ? std::to_string(step.number) : quoted(step.match)));
        return item;
    }
    if (c.kind() != ControlKind::Sheet && c.kind() != ControlKind::Option)
        fail(name + " of " + window.label() + " has nothing to choose");
    if (c.wizard) fail(name + " of " + window.label() + " shows no tab headers to choose");
    for (int position = 1; int n = window.itemAt(c.number(), position); ++position) {
        const Control& item = window.control(n);
        bool wanted = step.match.empty() ? position == step.number : readable(item.text) == readable(step.match);
        if (!wanted) continue;
        if (!item.present() || !item.enabled())
            fail(name + " of " + window.label() + ": " + quoted(item.text) + " cannot be chosen");
        return position;
    }
    fail(name + " of " + window.label() + " has no item " +
         (step.match.empty() ? std::to_string(step.number) : quoted(step.match)));
}

UserInput ScriptedUser::resolve(Window& window, const Step& step) {
    UserInput in = step.input;
    using K = UserInput::Kind;
    if (in.kind == K::Close || in.kind == K::MouseUp || in.kind == K::CloseUp || in.kind == K::Resize ||
        ((in.kind == K::Key || in.kind == K::DropFiles || in.kind == K::MouseMove) && step.control.empty()))
        return in;
    Control& c = usable(window, step.control, step);
    in.control = c.number();
    switch (in.kind) {
        case K::Type:
            switch (c.kind()) {
                case ControlKind::Entry:
                case ControlKind::Spin:
                case ControlKind::Combo:
                case ControlKind::DropCombo:
                case ControlKind::TextBox: break;
                default: fail("nothing can be typed into " + step.control + " of " + window.label());
            }
            if (c.readOnly) fail(step.control + " of " + window.label() + " is read-only");
            break;
        case K::Click:
        case K::MouseDown:
        case K::MouseMove:
            if (c.kind() == ControlKind::Tab && !c.headerShown())
                fail(step.control + " of " + window.label() + " is a tab whose header is not shown");
            if (c.hasList() && in.row > c.list().rowCount())
                fail(step.control + " of " + window.label() + " has no row " + std::to_string(in.row));
            break;
        case K::Choose: in.item = itemOf(window, c, step); break;
        case K::ColumnWidth:
            if (c.kind() != ControlKind::List || in.column < 1 || in.column > static_cast<int>(c.list().columns.size()))
                fail(step.control + " of " + window.label() + " has no column " + std::to_string(in.column));
            break;
        case K::DropDown:
            if (!showsRows(c.kind()) || c.kind() == ControlKind::List)
                fail(step.control + " of " + window.label() + " has no list to drop down");
            break;
        case K::Drag: {
            if (!c.hasList() || in.row < 1 || in.row > c.list().rowCount())
                fail(step.control + " of " + window.label() + " has no row " + std::to_string(in.row));
            Control& target = usable(window, step.target, step);
            if (target.hasList() && in.targetRow > target.list().rowCount())
                fail(step.target + " of " + window.label() + " has no row " + std::to_string(in.targetRow));
            in.target = target.number();
            break;
        }
        default: break;
    }
    return in;
}

UserInput ScriptedUser::nextInput(Window& window) {
    for (;;) {
        if (steps_.empty()) {
            // A window with a timer goes on by itself (a progress window
            // working to its end); the deadline stops one that never ends.
            if (window.timer > 0) return UserInput{};
            fail(window.label() + " waits for the user after the script's end");
        }
        Step& step = steps_.front();
        switch (step.kind) {
            case Kind::Window:
                if (!matches(window, step.match)) break;
                taken();
                continue;
            case Kind::Inspect: {
                auto check = std::move(step.check);
                taken();
                check(window);
                continue;
            }
            case Kind::Input: {
                UserInput in = resolve(window, step);
                taken();
                return in;
            }
            case Kind::Ticks:
                if (window.timer <= 0) fail(window.label() + " has no timer to let ticks pass");
                if (--step.number <= 0)
                    taken();
                else
                    idle_ = 0;
                return UserInput{};
            default: break;  // an answer waits for its question
        }
        if (window.timer > 0) return UserInput{};
        fail(window.label() + " waits for the user, but the script's next step is not for it");
    }
}

void ScriptedUser::windowOpened(Window& window) {
    transcript_.push_back("open " + window.label());
    if (!steps_.empty() && steps_.front().kind == Kind::Window && matches(window, steps_.front().match))
        return taken();
    Window* below = activeWindow();
    fail("unexpected " + window.label() + (below ? " over " + below->label() : ""));
}

void ScriptedUser::windowClosed(Window& window) noexcept {
    try {
        transcript_.push_back("close " + window.label());
    } catch (...) {
        // A transcript line lost for want of memory is no reason to fail.
    }
}

void ScriptedUser::eventDelivered(Window& window, const Event& event) {
    if (++idle_ > deadline_)
        fail("no progress after " + std::to_string(deadline_) + " events in " + window.label() + " (last: " +
             eventName(event.code) + ")");
}

int ScriptedUser::message(const MessageBox& box) {
    messages_.push_back(box);
    std::string shown = "message " + quoted(box.title) + (box.iconFile.empty() ? "" : " [" + box.iconFile + "]") +
                        ": " + box.text;
    Step& step = expect(Kind::Message, shown);
    if (!step.match.empty() && box.title.find(step.match) == std::string::npos &&
        box.text.find(step.match) == std::string::npos && box.iconFile.find(step.match) == std::string::npos)
        fail("expected a message with " + quoted(step.match) + ", got " + shown);
    int button = step.number;
    if (button < 1 || button > buttonCount(box.buttons)) fail(shown + " has no button " + std::to_string(button));
    transcript_.back() += " -> " + buttonCaption(box.buttons, button);
    taken();
    return button;
}

std::optional<std::vector<std::string>> ScriptedUser::chooseFiles(const FileDialog& dialog) {
    Step& step = expect(Kind::Files, "file dialog " + quoted(dialog.title));
    if (step.cancel) {
        taken();
        return std::nullopt;
    }
    if (step.files.empty() || (step.files.size() > 1 && !dialog.multiSelect))
        fail("file dialog " + quoted(dialog.title) + " takes one file");
    std::vector<std::string> files = std::move(step.files);
    taken();
    return files;
}

std::optional<std::string> ScriptedUser::chooseFolder(const FolderDialog& dialog) {
    Step& step = expect(Kind::Folder, "folder dialog " + quoted(dialog.title));
    std::optional<std::string> folder;
    if (!step.cancel) folder = step.match;
    taken();
    return folder;
}

std::optional<Date> ScriptedUser::chooseDate(const CalendarDialog& dialog) {
    Step& step = expect(Kind::Date, "calendar " + quoted(dialog.title));
    std::optional<Date> date;
    if (!step.cancel) date = step.number;
    taken();
    return date;
}

std::optional<Colour> ScriptedUser::chooseColour(const ColourDialog& dialog) {
    Step& step = expect(Kind::Colour, "colour dialog " + quoted(dialog.title));
    std::optional<Colour> colour;
    if (!step.cancel) colour = step.number;
    taken();
    return colour;
}

std::optional<std::string> ScriptedUser::printerSetup(const PrinterDialog& dialog) {
    Step& step = expect(Kind::Printer, "printer set-up " + quoted(dialog.title) + " offering " + quoted(dialog.printer));
    std::optional<std::string> chosen;
    if (!step.cancel) chosen = step.printer.value_or(dialog.printer);
    taken();
    return chosen;
}

int ScriptedUser::popup(const PopupMenu& menu) {
    std::string shown = "popup " + quoted(menu.items);
    Step& step = expect(Kind::Popup, shown);
    if (step.cancel) {
        taken();
        return 0;
    }
    int number = 0;
    for (const PopupItem& item : popupItems(menu.items)) {
        if (item.separator) continue;
        ++number;
        bool wanted = step.match.empty() ? number == step.number : readable(item.text) == readable(step.match);
        if (!wanted) continue;
        if (item.disabled) fail(shown + ": " + quoted(item.text) + " is disabled");
        transcript_.back() += " -> " + readable(item.text);
        taken();
        return number;
    }
    fail(shown + " has no item " + (step.match.empty() ? std::to_string(step.number) : quoted(step.match)));
}

void ScriptedUser::beep(Icon sound) { transcript_.push_back(std::string("beep ") + iconName(sound)); }

void ScriptedUser::setCursor(std::string_view cursor) {
    cursor_ = cursor;
    transcript_.push_back("cursor " + (cursor_.empty() ? std::string("normal") : cursor_));
}

}  // namespace rt
