#pragma once
// The user-interface port: every window's user input and every message box,
// dialog and popup menu the system shows reach the user through it. The
// desktop, the host's script player and the tests each install their own.
//
// A port serves the thread it is installed for; one installed for the whole
// process must be able to serve several threads at once.

#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/date.h"
#include "runtime/window/appearance.h"
#include "runtime/window/event.h"
#include "runtime/window/input.h"

namespace rt {

class Window;

enum class Icon { None, Information, Question, Exclamation, Stop };

struct MessageBox {
    std::string text{};     // "|" starts a new line
    std::string title{};
    Icon icon = Icon::None;
    std::string buttons = "&OK";  // captions separated by "|", "&" marks the access key
    int defaultButton = 1;        // 1-based
    std::string iconFile{};       // an icon file ("~bell.ico") shown in place of `icon`
};

struct FileDialog {
    std::string title{};
    std::string fileName{};  // the name offered
    std::string filter{};    // "PDF Files|*.pdf|All Files|*.*"
    std::string folder{};    // where the dialog starts; empty: the current folder
    bool save = false;
    bool multiSelect = false;
};

struct FolderDialog {
    std::string title{};
    std::string folder{};  // where the dialog starts
};

struct CalendarDialog {
    std::string title = "Select a Date";
    Date date = 0;  // the date offered; 0 none
};

struct ColourDialog {
    std::string title{};
    Colour colour = kNoColour;
};

struct PrinterDialog {
    std::string title{};
    std::string printer{};  // the print queue offered; empty: the port's default
};

// Items separated by "|": "-" alone is a separator; an item may start with
// "~" (shown disabled) and "+" (shown checked). Text after a tab is a hint.
struct PopupMenu {
    std::string items{};
};

struct PopupItem {
    std::string text{};  // without the marks and the hint; "&" kept
    bool separator = false;
    bool disabled = false;
    bool checked = false;
};

// The menu's entries in order. The answer to a popup counts the items that
// are not separators: the first item is 1, whatever separators precede it.
std::vector<PopupItem> popupItems(std::string_view items);

class UserPort {
public:
    virtual ~UserPort() = default;

    // The 1-based position of the button pressed.
    virtual int message(const MessageBox& box) = 0;
    // The chosen files (one unless multi-select), or nothing when cancelled.
    virtual std::optional<std::vector<std::string>> chooseFiles(const FileDialog& dialog) = 0;
    virtual std::optional<std::string> chooseFolder(const FolderDialog& dialog) = 0;
    virtual std::optional<Date> chooseDate(const CalendarDialog& dialog) = 0;
    virtual std::optional<Colour> chooseColour(const ColourDialog& dialog) = 0;
    // The print queue the user confirmed ("" for none: printing then keeps
    // PDF copies), or nothing when the set-up was given up.
    virtual std::optional<std::string> printerSetup(const PrinterDialog& dialog) = 0;
    // The item chosen (popupItems counts them), 0 when the menu was dismissed.
    virtual int popup(const PopupMenu& menu) = 0;
    virtual void beep(Icon sound) { (void)sound; }
    // The mouse cursor shown over the windows: a cursor file ("~drop.cur")
    // or a name such as "wait"; empty for the normal arrow.
    virtual void setCursor(std::string_view cursor) { (void)cursor; }
    virtual std::string clipboard();
    virtual void setClipboard(std::string text);

    // Windows. nextInput answers what the user does next on the thread's
    // active window, when the window has nothing else to deliver.
    virtual UserInput nextInput(Window& window) = 0;
    // A window opens: the port may refuse it by throwing.
    virtual void windowOpened(Window& window) { (void)window; }
    virtual void windowClosed(Window& window) noexcept { (void)window; }
    // Every event a window's loop hands to the program.
    virtual void eventDelivered(Window& window, const Event& event) {
        (void)window;
        (void)event;
    }

private:
    std::mutex clipboardMutex_;
    std::string clipboard_{};
};

// The port in force on this thread: the thread's own when one is installed,
// else the process's. With none installed every question is an error.
UserPort& userPort();
void setProcessUserPort(UserPort* port);
// Installs a port for the calling thread for the lifetime of the object.
class ThreadUserPort {
public:
    explicit ThreadUserPort(UserPort& port);
    ~ThreadUserPort();
    ThreadUserPort(const ThreadUserPort&) = delete;
    ThreadUserPort& operator=(const ThreadUserPort&) = delete;

private:
    UserPort* previous_;
};

// The printer set-up through the port in force, offering the printer chosen
// earlier in this run of the program, else `offered`. A confirmed choice is
// kept for the rest of the run (chosenPrinter); true when confirmed.
bool PRINTERDIALOG(std::string_view title, std::string_view offered = "");
// The print queue last confirmed in PRINTERDIALOG, by any thread; nothing
// before the first. Printing takes it in place of its configured printer.
std::optional<std::string> chosenPrinter();
// Forgets the choice (a new run, or a test).
void forgetChosenPrinter();

// A message box through the port in force: MESSAGE(text, title, icon, buttons, default).
int MESSAGE(const std::string& text, const std::string& title = "", Icon icon = Icon::None,
            const std::string& buttons = "&OK", int defaultButton = 1);
// The same with an icon file ("~bell.ico") in place of a standard icon.
int MESSAGE(const std::string& text, const std::string& title, const std::string& iconFile,
            const std::string& buttons = "&OK", int defaultButton = 1);
// One file chosen in the dialog, or nothing when cancelled.
std::optional<std::string> FILEDIALOG(const FileDialog& dialog);
int POPUP(const std::string& items);
void BEEP(Icon sound = Icon::None);
void SETCURSOR(std::string_view cursor = "");
std::string CLIPBOARD();
void SETCLIPBOARD(std::string text);

// Button captions without the "&" marks, e.g. "&Yes|&No" -> {"Yes", "No"}.
std::string buttonCaption(const std::string& buttons, int position);
int buttonCount(const std::string& buttons);

}  // namespace rt
