#pragma once
// The window manager every window procedure of the module derives from. It
// does, in one order, what each procedure does when its window opens and
// closes, so that a procedure keeps only what is its own.
//
// Init: the request is taken from GLOBALREQUEST (and the caller's record
// kept, where the window names one), GLOBALREQUEST and GLOBALRESPONSE are
// cleared, the procedure's files are opened, SetUp runs, the window opens
// at the user's start position, the toolbar and the resizer are set up,
// WindowOpened runs, the window takes the maximised height when the user
// wants it, the user's font, the suite's window keys (spelling,
// calculator), F1 and help, the lists' column auto-size, Ready, Enter as
// Tab when the procedure's switch is on, and the alerts.
//
// Kill: the caller's record put back when a lookup chose nothing, the
// helpers killed and the files closed, the last opened first. The files are
// closed whatever way the procedure ends, an exception included.
//
// Accepted events are handled through a table of use name and handler,
// whose names are checked when the window opens: a name the window does not
// declare ends the procedure at once with UndeclaredControl, naming the
// procedure and the name. A handler marked Needs::Change is refused, without
// being called, while MayChange() says no.
//
// A text typed into a number entry that does not read under its picture is
// told with what the entry takes (SayNumberNotTaken), beside the beep. OK
// (the window's OK control, else its "?OK" button) stops on the first entry
// still showing such a text and tells it again before anything else runs,
// so nothing is kept as the figure the entry held before.
//
//     class ThisWindow : public vlmap::ModuleWindow {
//     public:
//         ThisWindow() : ModuleWindow(kWindow, {.enterAsTab = true, .enterTabExcluded = {"?OK"}}) {
//             files.Add(Access.APVENDOR);
//         }
//     protected:
//         cl::Level SetUp() override {
//             window.bind("?SearchText", searchText);
//             return cl::Level::Benign;
//         }
//         std::vector<vlmap::OnAccepted> Accepted() override {
//             return {{"?Search", [this] { filter(); }},
//                     {"?Delete", [this] { return confirmDelete(); }, vlmap::Needs::Change}};
//         }
//     };
//     void SearchSomething() { GLOBALRESPONSE = ThisWindow().Run(); }

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "classlib/level.h"
#include "classlib/toolbar.h"
#include "classlib/window_manager.h"
#include "classlib/window_resize.h"
#include "kits/html_help.h"
#include "runtime/date.h"
#include "runtime/window/window.h"
#include "vlmap/frame/enter_tab.h"
#include "vlmap/frame/font_scale.h"
#include "vlmap/frame/list_autosize.h"
#include "vlmap/frame/procedure_files.h"

namespace cl {
class FileManager;
class RecordCopy;
}  // namespace cl

namespace vlmap {

// A use name that the procedure's window does not declare: a programming
// error, reported with the procedure's name and the use name.
class UndeclaredControl : public std::logic_error {
public:
    UndeclaredControl(const std::string& procedure, std::string_view use);
};

// What a handler of an accepted control needs to be called.
enum class Needs {
    Nothing,
    Change,  // the window may change data (MayChange); refused otherwise
};

// One row of a window's accepted-event table: the control's use name, what
// to do (nothing: only the guard and the library's own handling), and the
// guard. A handler answers a Level, or nothing for Benign; anything but
// Benign ends the event before the library's own handling.
struct OnAccepted {
    using Take = std::function<cl::Level()>;

    OnAccepted(std::string use, Needs needs = Needs::Nothing) : use(std::move(use)), needs(needs) {}
    template <class F>
        requires std::is_invocable_v<F&>
    OnAccepted(std::string use, F take, Needs needs = Needs::Nothing)
        : use(std::move(use)), take(benignWhenVoid(std::move(take))), needs(needs) {}

    std::string use;
    Take take;
    Needs needs = Needs::Nothing;
    int control = 0;  // the use name's number, once checked

private:
    template <class F>
    static Take benignWhenVoid(F take) {
        if constexpr (std::is_void_v<std::invoke_result_t<F&>>)
            return [take = std::move(take)]() mutable {
                take();
                return cl::Level::Benign;
            };
        else
            return take;
    }
};

// One lookup of a window: the button beside an entry, the entry whose F2
// presses it, and what the button runs. A procedure is run with the request
// Run(number, request) is given (the number is the row's place in the table,
// from 1), after `seed` has put the entry's value into the lookup's record;
// a choice is taken back with `takeBack` and the entry shown again. A row
// with a calendar date in place of a procedure offers the calendar on it. A
// row with neither only presses the button on F2, whose handler is the
// window's own. `then` replaces the showing of the entry, told whether
// something was chosen. A row the window's accepted table names too is the
// table's: the button's handler is the window's, which may call lookUp.
struct Lookup {
    std::string button{};                         // the button; empty: F2 runs the row itself
    std::string entry{};                          // the entry whose F2 presses the button; empty none
    std::function<void()> procedure{};            // the lookup procedure
    std::function<void()> seed{};                 // before it: the entry's value into its record
    std::function<void()> takeBack{};             // a choice: from its record into the entry's value
    rt::Date* calendar = nullptr;                 // in place of a procedure: the calendar on this date
    std::function<void(bool chosen)> then{};      // after the button's lookup, in place of the display
    bool updateFirst = false;                     // the button takes what the window shows first (Update)
    Needs needs = Needs::Nothing;                 // F2 and the button refused while MayChange says no
};

// The update form a list of the window (or a drop list) asks to insert,
// change or delete its rows: run as a lookup's procedure is, with the
// request in GLOBALREQUEST and its answer in GLOBALRESPONSE. `before`, given
// the request first, readies the buffers for the form; false cancels the
// request without running it.
struct ListForm {
    std::function<void()> procedure{};
    std::function<bool(int request)> before{};
};

// An entry a form is not saved without, and what it takes, as the user is
// told when the form stops on it (ModuleWindow::tellNeeded).
struct NeededEntry {
    std::string use{};      // the entry
    std::string caption{};  // the entry's name; empty: its prompt's ("<use>:Prompt") text as shown
    std::string takes{};    // "a general ledger account number"
};

// The parts a window has besides its structure, each chosen here.
struct WindowParts {
    // The procedure's Enter-as-Tab switch, and the controls that keep their
    // keys (the OK button).
    bool enterAsTab = false;
    std::vector<std::string> enterTabExcluded{};
    // The toolbar's navigation buttons; WindowOpened names their targets.
    bool toolbar = true;
    // How the controls follow the window's size (WindowOpened adds strategies).
    cl::AppStrategy resize = cl::AppStrategy::Spread;
    // The help topic F1 shows; empty: the window offers no help.
    std::string helpTopic{};
    // Entries offered to auto entry under the procedure's name.
    std::vector<std::string> autoEntry{};
    // Lists whose columns take their widest content on a divider double click.
    std::vector<std::string> autoSizeLists{};
    // The file whose record a lookup puts back when it ends without a choice.
    cl::FileManager* callersRecord = nullptr;
    // The right mouse button opens the edit menu on the focused entry; the
    // first event of every alerted key (PreAlertKey) goes no further.
    bool editMenu = false;
    // The entries the form's checks do not save without; tellNeeded tells
    // the user what each takes.
    std::vector<NeededEntry> neededEntries{};
};

class ModuleWindow : public cl::WindowManager {
public:
    // The procedure's name is the structure's.
    ModuleWindow(const rt::WindowDecl& decl, WindowParts parts);
    ~ModuleWindow() override;

    cl::Level Init() final;
    cl::Level Kill() override;
    cl::Level TakeEvent() override;
    cl::Level TakeAccepted() override;
    cl::Level TakeRejected() override;
    cl::Level TakeWindowEvent() override;

    // The number of a control the window declares; UndeclaredControl when it
    // declares none of that name.
    int control(std::string_view use);

    // Runs the lookup row or the list form `number` with `request`
    // (answered at once in a window that only views); 0 when the window has
    // no such row or form.
    // The procedure's run. A read of its rows that fails (ReadFailure) is
    // told, message 35, and ends it answering cancelled: the window closes,
    // and a transaction its work began is taken back.
    int Run() override;
    int Run(int number, int request) override;
    // Declares a list's update form as the window opens (in SetUp or later)
    // and answers its number in Run, which the list asks (AskProcedure,
    // UpdateNumber); the forms are numbered after the lookup rows.
    int declareForm(ListForm form);
    // The lookup of the row whose button is `button`: seeded, run as a
    // selection, and its choice taken back (the calendar's date set); true
    // when something was chosen. Nothing is shown.
    bool lookUp(std::string_view button);

protected:
    // Hooks of the opening, in the order Init calls them.
    // Files open, window not yet: variables bound, browse set up, a form's
    // record primed (PrimeUpdate). Anything but Benign: no window is opened
    // and the procedure ends with the response it has.
    virtual cl::Level SetUp() { return cl::Level::Benign; }
    // Window open, toolbar and resizer set up: toolbar targets, resizer
    // strategies, what a request changes on the window.
    virtual void WindowOpened() {}
    // Everything set up: the last steps before the user's turn.
    virtual void Ready() {}
    // The accepted-event table, asked once when the window opens.
    virtual std::vector<OnAccepted> Accepted() { return {}; }
    // The lookup table, asked once when the window opens, before Accepted.
    virtual std::vector<Lookup> Lookups() { return {}; }
    // Whether a handler marked Needs::Change may run; a refusal may tell the
    // user why. The window's: not while it only views a record.
    virtual bool MayChange() { return OriginalRequest != cl::ViewRecord; }
    // An alerted key of the window, before the suite's window keys.
    virtual void TakeAlertKey(int /*key*/) {}
    // The window is closing (after the library has handled CloseWindow).
    virtual void Closing() {}

    // Steps of a variant of this window (the browse), around the hooks.
    virtual void initVariant() {}
    virtual void openVariant() {}
    virtual void killVariant() {}

    // The help button: asks for help as F1 does.
    void pressHelp();
    // An entry of `use` checked as the user leaves it, passed over while the
    // window accepts all its fields: a value that `standing` says may stay
    // stays; otherwise `choose` offers a lookup, whose choice is shown, and a
    // lookup cancelled puts the cursor back into the entry (Notify).
    cl::Level SettleEntry(const char* use, const std::function<bool()>& standing,
                          const std::function<bool()>& choose);
    // Tells the user, in an exclamation box titled "Entry Needed", that the
    // declared needed entry `use` must be filled in, and what it takes. The
    // form's check puts the focus where it stops.
    void tellNeeded(std::string_view use);
    // The topic F1 shows from now on.
    void setHelpTopic(std::string topic) { parts_.helpTopic = std::move(topic); }

    rt::Window window;
    ProcedureFiles files;
    EnterTabClass enterTab;
    FontScaleClass fontScale{window};
    ListBoxAutoSizeClass autoSize;
    cl::ToolbarClass toolbar;
    cl::WindowResizeClass resizer;
    kits::HtmlHelp help;

private:
    void checkAccepted();
    bool isOk(int control);
    const Lookup& lookupRow(std::string_view button);
    bool lookUp(const Lookup& row, int number);
    void pressLookup(const Lookup& row, int number);
    bool takeLookupKey();
    bool takeEditMenu();
    void keepCallersRecord();
    void putBackCallersRecord();

    WindowParts parts_;
    std::vector<std::string> autoEntryHeld_;  // registered as the window opened; given up by Kill
    std::vector<OnAccepted> accepted_;
    std::vector<Lookup> lookups_;
    std::vector<int> lookupEntries_;  // each row's entry's number, 0 none
    std::vector<ListForm> forms_;     // numbered after the lookup rows
    bool tablesRead_ = false;         // the lookup rows are known: forms may be numbered
    std::unique_ptr<cl::RecordCopy> callersRecord_;
};

}  // namespace vlmap
