#pragma once
// The scripted user: a headless user port that plays a script, for the tests
// and for the host's unattended runs.
//
// Steps are taken in order. A step that acts on a window (typing, pressing,
// choosing, ...) is played on the thread's active window when that window's
// loop waits for the user; a dialog step answers the next message box,
// dialog or popup. While the next step is not due (it waits for a window that
// is not the active one, or for a dialog), the active window's timer fires:
// a report's progress window runs to its end on its own.
//
// Anything the script did not foresee fails at once with a ScriptFailure that
// names the window and the message: a window that opens when the next step
// is not `window` naming it, a message box or dialog when the next step is
// not its answer, a window that waits for the user when no step is left or
// none can become due (no timer), a step whose control is missing, hidden
// or disabled. A deadline ends a script that stops making progress: after
// `deadline` events delivered (timer events included) without a step being
// taken, the script fails. No script can hang.
//
// Nor can a script end early unnoticed: when a scripted user that has not
// failed ends with steps it never played (the procedure returned before it
// reached them), it reports them, with their text, to the unplayed-steps
// handler. The test programs install one that fails the running test.
//
// Scripts are built in C++:
//
//     rt::ScriptedUser user;
//     user.window("Accounts Payable Vendors").press("?Insert:2")
//         .window("Adding a Vendor").type("?APV:VendorName", "Acme Supply").press("?OK")
//         .answer(1, "Save")
//         .window("Accounts Payable Vendors").press("?Close");
//
// or read from text, one step per line ("#" starts a comment; words with
// blanks are written in double quotes, where \" is a quote and \\ a
// backslash; controls are written with their "?"):
//
//     window "Accounts Payable Vendors"   a window whose title contains the text,
//                                         or whose procedure has that name
//     type ?APV:VendorName "Acme Supply"  type into a control and complete it
//     press ?Insert:2                     left click (a button, check box, radio, tab)
//     click ?Browse:1 row 3 column 2      click with the left button; also: divider
//     doubleclick ?Browse:1 row 3         (a divider at the column's right edge), shift,
//     rightclick ?APV:Address             ctrl; row 0 is the list's header
//     mousedown ?Browse:1 row 0 column 2  the left button goes down and stays down
//     mousemove ?Browse:1 row 0 column 3  the mouse moves there (also: mousemove window,
//                                         away from every control)
//     mouseup                             the button held comes up where the mouse is
//     dropdown ?APV:Category              the list of a drop list or combo drops down
//     closeup                             the list dropped down closes up
//     key F2                              a key on the focused control: Enter, Tab,
//     key ?Browse:1 Ctrl+Space            Shift+Tab, Ctrl+F2, 704 (keys.h names)
//     choose ?Browse:1 3                  a list row, drop-list item, tab or radio
//     choose ?CurrentTab "&Notes"         by number, or by its text when quoted
//     drag ?List1 2 ?List2 1 shift ctrl   a row dragged onto another list (at a row)
//     drop window "C:\a.pdf" "C:\b.pdf"   files dropped on the window (or a ?control)
//     resize 300 200                      the window given a new size (dialog units)
//     columnwidth ?Browse:1 2 60          column 2 of the list dragged to 60 units wide
//     ticks 5                             let five timer events pass
//     close                               close the active window
//     answer 2 "Confirm Delete"           the next message: button 2; its title, text
//                                         or icon file ("~bell.ico") must contain the
//                                         quoted text if given
//     file "C:\out.pdf"  |  file cancel   the next file dialog (several names: multi-select)
//     folder "C:\Data"   |  folder cancel
//     date 3/7/2016      |  date cancel   the next calendar
//     colour 255         |  colour cancel
//     printer ok         |  printer cancel   the next printer set-up: the printer offered
//     printer "Yard_Laser"                  ... or this print queue ("" none: PDF copies)
//     popup 2            |  popup "Move All"  |  popup cancel
//     deadline 50000                      events allowed without progress (default 10000)

#include <deque>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/window/user_port.h"

namespace rt {

class Control;

struct ScriptFailure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Where a scripted click lands on a list: row 0 is the header, -1 no row.
struct ClickAt {
    int row = -1;
    int column = 0;
    bool divider = false;  // on the divider at the column's right edge
    int modifiers = 0;     // keys::Shift, keys::Ctrl held
};

class ScriptedUser : public UserPort {
public:
    static constexpr int kDefaultDeadline = 10000;

    ScriptedUser() = default;
    ~ScriptedUser() override;
    ScriptedUser(const ScriptedUser&) = delete;
    ScriptedUser& operator=(const ScriptedUser&) = delete;

    // Where a script that ends with steps not played is reported; none by
    // default. Returns the handler it replaces.
    using UnplayedStepsHandler = void (*)(const std::string& report);
    static UnplayedStepsHandler setUnplayedStepsHandler(UnplayedStepsHandler handler);

    // Steps on windows.
    ScriptedUser& window(std::string match);
    ScriptedUser& type(std::string control, std::string text);
    ScriptedUser& press(std::string control);
    ScriptedUser& click(std::string control, ClickAt at = {});
    ScriptedUser& doubleClick(std::string control, ClickAt at = {});
    ScriptedUser& rightClick(std::string control, ClickAt at = {});
    // A click in three steps: the left button down, the mouse moved (to a
    // control, or with an empty name away from every control), the button up.
    ScriptedUser& mouseDown(std::string control, ClickAt at = {});
    ScriptedUser& mouseMove(std::string control, ClickAt at = {});
    ScriptedUser& mouseUp();
    // The list of a drop list or combo drops down; the list dropped down
    // closes up (as a click beside it does).
    ScriptedUser& dropDown(std::string control);
    ScriptedUser& closeUp();
    ScriptedUser& key(int code);
    ScriptedUser& key(std::string control, int code);
    ScriptedUser& choose(std::string control, int item);
    ScriptedUser& choose(std::string control, std::string item);
    ScriptedUser& drag(std::string from, int row, std::string onto, int targetRow = 0, int modifiers = 0);
    // Files dropped on a control, or on the window when `control` is empty.
    ScriptedUser& dropFiles(std::string control, std::vector<std::string> files);
    ScriptedUser& resize(int width, int height);
    ScriptedUser& columnWidth(std::string control, int column, int width);
    ScriptedUser& ticks(int count);
    ScriptedUser& close();
    // Runs `check` on the active window when the window waits for the user
    // (tests assert there what the window shows).
    ScriptedUser& inspect(std::function<void(Window&)> check);

    // Answers to questions.
    ScriptedUser& answer(int button, std::string match = "");
    ScriptedUser& answerFile(std::string fileName);
    ScriptedUser& answerFiles(std::vector<std::string> fileNames);
    ScriptedUser& cancelFile();
    ScriptedUser& answerFolder(std::string folder);
    ScriptedUser& cancelFolder();
    ScriptedUser& answerDate(Date date);
    ScriptedUser& cancelDate();
    ScriptedUser& answerColour(Colour colour);
    ScriptedUser& cancelColour();
    ScriptedUser& answerPrinter(bool confirm);  // confirms the printer offered, or gives up
    ScriptedUser& choosePrinter(std::string printer);  // chooses this one ("" none)
    ScriptedUser& answerPopup(int item);
    ScriptedUser& answerPopup(std::string item);
    ScriptedUser& dismissPopup();

    // Events allowed between two steps.
    ScriptedUser& deadline(int events);

    // Appends the steps of a script in the text form; throws ScriptFailure
    // naming the line of a step it cannot read.
    ScriptedUser& read(std::string_view script);
    ScriptedUser& readFile(const std::string& path);

    // Every step was taken.
    bool finished() const { return steps_.empty(); }
    std::size_t stepsLeft() const { return steps_.size(); }
    // The steps not taken, one per line.
    std::string pendingSteps() const;
    // Every message box shown, in order, with its icon or icon file.
    const std::vector<MessageBox>& messages() const { return messages_; }
    // What happened: windows opened and closed, messages and their answers,
    // dialogs, popups, beeps and cursors, one line each.
    const std::vector<std::string>& transcript() const { return transcript_; }
    const std::string& cursor() const { return cursor_; }

    int message(const MessageBox& box) override;
    std::optional<std::vector<std::string>> chooseFiles(const FileDialog& dialog) override;
    std::optional<std::string> chooseFolder(const FolderDialog& dialog) override;
    std::optional<Date> chooseDate(const CalendarDialog& dialog) override;
    std::optional<Colour> chooseColour(const ColourDialog& dialog) override;
    std::optional<std::string> printerSetup(const PrinterDialog& dialog) override;
    int popup(const PopupMenu& menu) override;
    void beep(Icon sound) override;
    void setCursor(std::string_view cursor) override;
    UserInput nextInput(Window& window) override;
    void windowOpened(Window& window) override;
    void windowClosed(Window& window) noexcept override;
    void eventDelivered(Window& window, const Event& event) override;

private:
    enum class Kind { Window, Input, Ticks, Inspect, Message, Files, Folder, Date, Colour, Printer, Popup };

    struct Step {
        Kind kind{};
        std::string what{};     // the step as the text form writes it
        std::string match{};    // a window or message match; a popup item or choice by text
        std::string control{};  // the control acted on
        std::string target{};   // the control dropped on
        UserInput input{};      // the input, its controls still to be found
        int number = 0;         // a button, item or count
        bool cancel = false;
        std::vector<std::string> files{};
        std::optional<std::string> printer{};  // a printer chosen by name
        std::function<void(Window&)> check{};
    };

    ScriptedUser& add(Step step);
    ScriptedUser& addCancel(Kind kind, std::string what);
    ScriptedUser& addInput(UserInput::Kind kind, std::string control, std::string what);
    ScriptedUser& addClick(int button, std::string control, ClickAt at, std::string what,
                           UserInput::Kind kind = UserInput::Kind::Click);
    Step& expect(Kind kind, const std::string& shown);
    void taken();
    UserInput resolve(Window& window, const Step& step);
    Control& usable(Window& window, const std::string& name, const Step& step);
    int itemOf(Window& window, const Control& control, const Step& step);
    void readLine(std::string_view line, int lineNumber);
    [[noreturn]] void fail(const std::string& what) const;

    std::deque<Step> steps_;  // the steps not yet taken, next first
    std::size_t taken_ = 0;    // steps taken so far
    mutable bool failed_ = false;  // a ScriptFailure was thrown
    int deadline_ = kDefaultDeadline;
    int idle_ = 0;  // events since the last step was taken
    std::vector<MessageBox> messages_;
    std::vector<std::string> transcript_;
    std::string cursor_;
};

}  // namespace rt
