#pragma once
// A live window: its properties, its controls by use name and number, the
// variables they show, and its accept loop.
//
//     rt::Window window(kWindow);
//     window.bind("?APV:VendorName", APV.VendorName);
//     window.open();
//     while (window.accept()) {
//         const rt::Event& e = window.event();
//         if (e.code == rt::ev::Accepted && e.control == window.number("?OK")) ...
//     }
//     window.close();
//
// Events come from a queue: what the program posts, what the runtime makes
// of keys pressed by the program (pressKey) and, when both are empty, what
// the user does next, asked of the thread's user port. The window whose loop
// runs must be the thread's active window, the one opened last: a procedure
// that opens a second window from a handler runs that window's loop until it
// closes, then returns to the first (modal nesting).
//
// Alerted keys (keys.h) on the focused control or on the window come as
// PreAlertKey, then AlertKey; the key's normal action (a click selecting a
// row, Enter pressing a button) is skipped unless the PreAlertKey handler
// calls keepKeyAction(). A CloseWindow or CloseDown event ends the loop once
// the program has handled it, unless the handler called refuseClose().
//
// The normal actions: Tab and Shift+Tab move the focus in window order;
// Enter presses the focused button, else the default button; Esc asks the
// window to close; Space presses a button or turns a check box; Up, Down,
// PgUp, PgDn, Home and End move a list's (or drop list's) highlight; Up and
// Down step a spin through its range. A left click gives the control the
// focus and presses the button, turns the check box, chooses the radio, tab
// or list row; a double click on a row also accepts the list; a right click
// does nothing of itself. The user may give the window a new size (never
// below its minimum size; a maximised window keeps its own), which posts
// Resized, and drag a resizable list column to a new width. Tracking
// regions hear the mouse come over them (MouseIn), move over them
// (MouseMove), leave them (MouseOut) and the button come up (MouseUp);
// while the button is held only the region it went down on hears it,
// wherever the mouse goes, and it hears the button come up even away from
// it. Typed text is read through the picture into the
// variable: Accepted when it reads, Rejected when it does not. When the
// window opens it delivers OpenWindow and GainFocus, then Selected for the
// first control that takes the focus unless the program selected one; when
// a window above it closes it gets GainFocus again.
//
// The list of a drop list or combo drops down (DroppedDown) and closes up
// again (ClosedUp) when Enter or Esc is pressed, or the focus moves on. While
// it is down it has the keys: alerts are not heard, Tab and Shift+Tab close
// it and move the focus, the arrows move its highlight. A key alias
// (aliasKey) turns a key into another before anything hears it.

#include <deque>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "runtime/window/control.h"
#include "runtime/window/decl.h"
#include "runtime/window/event.h"
#include "runtime/window/input.h"

namespace rt {

// A use name, or a control number, that the window does not have.
struct UnknownControl : std::out_of_range {
    using std::out_of_range::out_of_range;
};

// Where the mouse was at the last click, move, drag or drop.
struct MouseInfo {
    int control = 0;  // 0 the window (after a move away from every control: x and y -1)
    int x = 0;        // dialog units in the window
    int y = 0;
    int row = -1;     // list row under the mouse: 0 the header, -1 none
    int column = 0;   // list column under the mouse; 0 none
    bool divider = false;
};

class Window {
public:
    explicit Window(const WindowDecl& decl);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Properties.
    std::string title;
    std::string icon;
    std::string helpId;
    WindowFont font;
    std::vector<int> alerts;
    std::vector<std::string> dropIds;  // "~FILE": files from the desktop may be dropped on it
    int timer = 0;                     // hundredths of a second between Timer events; 0 none
    bool hidden = false;
    bool maximized = false;
    int minWidth = 0;
    int minHeight = 0;
    int x = 0;
    int y = 0;
    int width() const { return width_; }
    int height() const { return height_; }
    // Posts Resized when the window is open and its size changes.
    void setSize(int width, int height);
    const std::string& procedure() const { return procedure_; }
    void setProcedure(std::string name) { procedure_ = std::move(name); }
    // The window as messages name it: window "Vendors" (BrowseAPVendor).
    std::string label() const;
    bool alerted(int key) const;
    void alert(int key);
    void unalert(int key);

    // Controls, by use name ("?Insert:2"; the "?" and letter case do not
    // matter) or by number (from 1, in the order of the structure).
    // Naming a control the window does not have is a programming error:
    // control(), number() and bind() throw UnknownControl, which names the
    // window and the control. find() is the query for code that asks whether
    // the window has the control: null when it has not.
    Control& control(std::string_view useName);
    Control& control(int number);
    const Control& control(int number) const;
    Control* find(std::string_view useName);
    const Control* find(std::string_view useName) const;
    Control* find(int number);
    const Control* find(int number) const;
    int number(std::string_view useName) const;
    int lastControl() const { return static_cast<int>(controls_.size()); }
    // Counts the use names taken back or given since the window was made,
    // so a caller may keep the numbers it looked up by name until it moves.
    uint64_t renamings() const { return renamings_; }
    // The tab of a sheet, or the radio of an option, at `position` (from 1);
    // 0 when there is none.
    int itemAt(int container, int position) const;
    // Adds a control (an editor over a list cell, a region) with the next
    // number; it is hidden until the program places and unhides it.
    Control& create(ControlKind kind, int parent = 0);
    void destroy(int number);
    // Gives a control a new use name (empty: none), by which scripts and
    // code reach it; throws std::logic_error when another control has it.
    void rename(int number, std::string useName);

    // Variables.
    void bind(std::string_view useName, Use variable);
    // DISPLAY: every control (or one) shows its variable again. A text the
    // user typed that did not read under the picture stays shown while its
    // variable keeps the value it had then: nothing typed is replaced by
    // another figure unseen, and the next UPDATE (an accept-all pass) is
    // refused on it again.
    void display();
    void display(int control);
    // UPDATE: the variables take what the controls show; false when a
    // control's text does not read under its picture (that variable keeps
    // its value). An entry still showing what DISPLAY wrote leaves its
    // variable as it is: a value finer or wider than its picture (a rate
    // of many places, an overflow shown as '#'s) is not read back from it.
    bool update();
    bool update(int control);
    // The first control, in window order, that the user could change and
    // that still shows a text typed that did not read under its picture
    // (its variable keeps the value it had then); 0 none.
    int firstRefused() const;
    // CHANGE: the control shows `text` and its variable takes it.
    bool change(int control, std::string_view text);
    // CHOICE: the highlighted row, the tab or radio shown; 0 none.
    int choice(int control) const;

    // The loop.
    void open();
    void close();
    bool isOpen() const { return open_; }
    // Waits for the next event; false once the loop has ended.
    bool accept();
    const Event& event() const { return current_; }
    void post(int code, int control = 0);
    // SELECT: gives the control the focus (showing its tab) and posts
    // Selected; ends an accept-all pass.
    void select(int control);
    int focus() const { return focus_; }
    // Re-accepts every input control that the user could change, in order:
    // each variable is updated and its control gets Accepted; a blank
    // required control, a text that does not read or a select() ends the
    // pass, otherwise Completed follows the last control.
    void acceptAll();
    bool inAcceptAll() const { return acceptAll_; }
    // PRESSKEY: queues a key as if typed on the focused control.
    void pressKey(int code);
    int keyCode() const { return keyCode_; }
    int keyState() const { return keyState_; }  // keys::Shift, keys::Ctrl, keys::Alt held
    const MouseInfo& mouse() const { return mouse_; }
    // The drag id of the last Drag or Drop ("~FILE" for files) and the files dropped.
    const std::string& dragId() const { return dragId_; }
    const std::vector<std::string>& droppedFiles() const { return files_; }
    // In a PreAlertKey handler: carry out the key's normal action too.
    void keepKeyAction() { keepKeyAction_ = true; }
    // In a CloseWindow or CloseDown handler: the window stays open.
    void refuseClose() { refuseClose_ = true; }
    // The drop list or combo whose list is dropped down; 0 none.
    int droppedDown() const { return dropped_; }
    // ALIAS: `key` pressed acts as `as`. Set while a list is dropped down,
    // the alias lasts until it closes up; else as long as the window.
    void aliasKey(int key, int as);

private:
    using Step = std::function<void()>;

    int lookup(std::string_view useName) const;  // 0 when the window has no such control

    // What the user did (from the user port): queues the events it makes.
    void take(const UserInput& input);
    void queue(int code, int control) { events_.push_back({code, control}); }
    int radioFor(int option, std::string_view value) const;
    void finishEvent();
    void nextAcceptAllField(int from);
    void stopAcceptAll() { acceptAll_ = false; }
    bool acceptsInput(const Control& c) const;
    bool takesFocus(const Control& c) const;
    void showTabsOf(int control);
    void focusOn(int control);
    void focusStep(int direction);
    void typed(Control& c, std::string_view text);
    void pressed(int code, int control);
    void keyAction(int code);
    void clickAction(Control& c, int code);
    void choose(Control& c, int item);
    void pressMouse(const Control& c, const UserInput& input);
    void moveMouse(const UserInput& input);
    void releaseMouse();
    int regionAt(int x, int y) const;
    bool tracks(int region, int x, int y) const;
    int trackingAt(int x, int y);
    int captured();
    void placeMouse(const Control& c, int row, int column, bool divider);
    void drag(const UserInput& input);
    void dropFiles(const UserInput& input);
    void dropDown(Control& c);
    void closeUp();
    void droppedKey(int code);

    std::string procedure_;
    int width_ = 0;
    int height_ = 0;
    std::vector<std::unique_ptr<Control>> controls_;
    std::unordered_map<std::string, int> byName_;
    uint64_t renamings_ = 0;

    bool open_ = false;
    bool ended_ = false;
    Event current_;
    std::deque<Event> events_;
    std::deque<Step> steps_;  // work between events: the rest of an input, the accept-all pass
    std::deque<int> keys_;
    int focus_ = 0;
    bool acceptAll_ = false;
    int keyCode_ = 0;
    int keyState_ = 0;
    MouseInfo mouse_;
    // The button held since a MouseDown or Click; the tracking region under
    // the mouse where it went down has it captured (found at the first move
    // or release, once the program has placed its regions).
    bool buttonHeld_ = false;
    bool captureKnown_ = false;
    int capture_ = 0;
    int pressX_ = 0;
    int pressY_ = 0;
    std::string dragId_;
    std::vector<std::string> files_;
    Step keyActionAfterAlert_;
    bool keepKeyAction_ = false;
    bool refuseClose_ = false;
    int dropped_ = 0;
    struct KeyAlias {
        int key;
        int as;
        bool untilClosedUp;
    };
    std::vector<KeyAlias> aliases_;
};

// The window opened last on this thread and not yet closed; null when none.
Window* activeWindow();

// The use name of the editor over a cell of a list: the list's use name with
// the row and column, "?Browse:1[3,2]" for row 3, column 2; empty when the
// list has no use name.
std::string cellUseName(std::string_view list, int row, int column);

}  // namespace rt
