#pragma once
// The desktop port: the runtime's windows on a real screen. The runtime stays
// the one owner of windows, controls, values and events; the port draws what
// a window holds each time its loop waits for the user, and turns what the
// person does into the runtime's user input (runtime/window/input.h).
//
// The port draws with Qt on the thread that made the Application (the GUI
// thread). A procedure's window loop runs on the procedure's own thread: the
// port hands the drawing to the GUI thread and waits there for the person's
// input. A loop running on the GUI thread itself (a test, a picture taken
// without a screen) waits in a local event loop instead.
//
// This header is free of Qt, so that only the port's own sources build
// against it.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "runtime/window/user_port.h"

namespace rt {
class Window;
}

namespace desktop {

// The one Qt application of the process, made on the thread that draws.
// Without a display (QT_QPA_PLATFORM unset and no DISPLAY or WAYLAND_DISPLAY)
// it draws off screen.
class Application {
public:
    Application();
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;
    // Runs the GUI thread's event loop until quit().
    int exec();
    static void quit();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

class DesktopPort : public rt::UserPort {
public:
    DesktopPort();
    ~DesktopPort() override;

    int message(const rt::MessageBox& box) override;
    std::optional<std::vector<std::string>> chooseFiles(const rt::FileDialog& dialog) override;
    std::optional<std::string> chooseFolder(const rt::FolderDialog& dialog) override;
    std::optional<rt::Date> chooseDate(const rt::CalendarDialog& dialog) override;
    std::optional<rt::Colour> chooseColour(const rt::ColourDialog& dialog) override;
    std::optional<std::string> printerSetup(const rt::PrinterDialog& dialog) override;
    int popup(const rt::PopupMenu& menu) override;
    void beep(rt::Icon sound) override;
    std::string clipboard() override;
    void setClipboard(std::string text) override;

    rt::UserInput nextInput(rt::Window& window) override;
    void windowOpened(rt::Window& window) override;
    void windowClosed(rt::Window& window) noexcept override;

    // Called on the GUI thread each time a window's loop waits for the
    // person, after the window is drawn (tests act on the window there).
    void onWaiting(std::function<void(const rt::Window&)> waiting);

    struct State;  // the port's own

private:
    std::unique_ptr<State> state_;
};

// The window as the port draws it, saved as a PNG file. Call it on the GUI
// thread while the window's loop waits; throws std::runtime_error when the
// file cannot be written.
void saveWindowPng(const rt::Window& window, const std::string& path);

// What is wrong with the window as the port places it, one text each: a
// visible control whose drawing is not wholly inside the window, two
// visible controls that overlap although their declared places do not, a
// control drawn across a line or the caption of a group or option box that
// holds it (or on the top line of one without a caption), a total under a
// list's column whose figures do not end where the part of the column a
// person sees does (or whose column is out of sight), a figure under a
// heading that does not end where the heading's text does, a control drawn
// on a list not its own, and a panel that draws nothing (neither a line nor
// a fill) with no control in its place.
std::vector<std::string> layoutFaults(const rt::Window& window);

// Each text of the window the port cannot show whole or a clerk cannot
// read, one text each: a title that is blank or starts with blanks; a
// visible button's, check box's or radio's caption, a prompt, a string's or
// an entry's text (a string's figure itself, which shows as marks when too
// wide), a group's caption, wider in its font than
// the room its control gives it; a list's column header, header group or
// cell wider than the part of its column a person sees beside the scroll
// bar as the list opens; a number in an entry or string, or a list column
// of amounts (numbers with decimals), away from the right of its box or
// column; a list's text that does not read on its background at 4.5:1,
// selected or not; and a visible button that shows neither a text, an icon
// nor a colour.
std::vector<std::string> textFaults(const rt::Window& window);

// A window listing procedures in groups, in the order given: each under the
// title of the window it opens (its name when it opens none), with its name
// and a line on what it does. Choosing one calls `run` with its name on a
// thread of its own. Returns when the person closes the list and no
// procedure is running.
struct LauncherItem {
    std::string group;
    std::string name;
    std::string title;
    std::string what;
};
void runLauncher(const std::string& title, const std::vector<LauncherItem>& items,
                 const std::function<void(const std::string& name)>& run);

}  // namespace desktop
