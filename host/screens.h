#pragma once
// The host's desktop side: pictures of windows taken through the desktop
// port without a person, and the desktop itself. Built apart from the rest
// of the host (vlm_host_desktop) so that only vlmhost and the port's tests
// link Qt. A desktop::Application must exist on the calling thread.

#include <functional>
#include <string>
#include <vector>

#include "host/procedures.h"
#include "host/script.h"
#include "runtime/window/user_port.h"

namespace host {

// A port in front of another, which answers everything unless the one in
// front overrides it (pictures taken on the way, events recorded).
class InFrontOf : public rt::UserPort {
public:
    explicit InFrontOf(rt::UserPort& behind);

    int message(const rt::MessageBox& box) override;
    std::optional<std::vector<std::string>> chooseFiles(const rt::FileDialog& dialog) override;
    std::optional<std::string> chooseFolder(const rt::FolderDialog& dialog) override;
    std::optional<rt::Date> chooseDate(const rt::CalendarDialog& dialog) override;
    std::optional<rt::Colour> chooseColour(const rt::ColourDialog& dialog) override;
    std::optional<std::string> printerSetup(const rt::PrinterDialog& dialog) override;
    int popup(const rt::PopupMenu& menu) override;
    void beep(rt::Icon sound) override;
    void setCursor(std::string_view cursor) override;
    std::string clipboard() override;
    void setClipboard(std::string text) override;
    rt::UserInput nextInput(rt::Window& window) override;
    void windowOpened(rt::Window& window) override;
    void windowClosed(rt::Window& window) noexcept override;
    void eventDelivered(rt::Window& window, const rt::Event& event) override;

private:
    rt::UserPort& behind_;
};

// Runs `procedure` under `script`; once every step is played, the window
// that waits for the user is saved as a PNG at `png`. Answers the exit code:
// 1 when the run stopped, or ended with no window left to picture.
int shot(const Procedure& procedure, Script& script, const std::string& png,
         const std::vector<std::string>& commandLine);

// From now on every run under a script (runUnder) saves each window it
// passes through into `folder`, the first time the window waits, numbered
// in order ("03-Adding a Vendor.png").
void pictureWindowsInto(const std::string& folder);

// A window a procedure reaches, as the desktop port places it.
struct WindowShot {
    std::string procedure;
    std::string step;                 // how it was reached from the first window; empty for that window
    std::string title;
    std::string png;                  // the picture's file name; empty when none was saved
    std::vector<std::string> faults;  // desktop::layoutFaults, then desktop::textFaults
};

// Runs every procedure of the module's tables, and each lookup of the other
// ledgers the module shows a chooser for, with the request it is run with
// on its own, to its first window (one that opens none is left out;
// one whose run stops before a window waits is listed with that fault),
// then once more for each step from that window: each of its visible
// sheets' other tabs chosen, and each of its visible, enabled buttons
// pressed, to the window the step reaches (a button that opens no window
// adds none; a window two buttons open is listed once). Messages before the
// step are answered with their default button, after it with their last;
// dialogs are cancelled. Then the windows further on where a clerk works
// with the company's rows, each reached by a script of its own from the
// first window: the trade and retention invoice forms, the trade form's
// line form with a job line typed, a format's vendor, job and account list
// editors and its conditions editor each holding a row, a vendor's
// 1099-MISC preview and a 1099-INT vendor's preview (a walk whose script
// stops before its end, a window's title not the one its script names
// included, is listed with that fault).
// The pictures go into `folder` as <procedure>.png and
// <procedure>-<step>.png unless it is empty. `prepare`, when given, is
// called with the procedure's name before every run: a step may change the
// company's rows (a Deselect All pressed), which it makes ready again, and
// a lookup run on its own gets from it what its callers hand it (the job
// whose cost codes it lists).
std::vector<WindowShot> reachableWindows(const std::string& folder, const std::vector<std::string>& commandLine,
                                         const std::function<void(const std::string&)>& prepare = {});

// docs/windows.md: the windows and their pictures (in windows/ beside it).
std::string windowList(const std::vector<WindowShot>& shots);

// The desktop: a window listing the procedures; each chosen runs on its own
// thread with its windows on the screen. The company is signed on.
int desktopSession(const std::vector<std::string>& commandLine);

}  // namespace host
