#pragma once
// The host's desktop side: pictures of windows taken through the desktop
// port without a person, and the desktop itself. Built apart from the rest
// of the host (vlm_host_desktop) so that only vlmhost and the port's tests
// link Qt. A desktop::Application must exist on the calling thread.

#include <string>
#include <vector>

#include "host/procedures.h"
#include "host/script.h"

namespace host {

// Runs `procedure` under `script`; once every step is played, the window
// that waits for the user is saved as a PNG at `png`. Answers the exit code:
// 1 when the run stopped, or ended with no window left to picture.
int shot(const Procedure& procedure, Script& script, const std::string& png,
         const std::vector<std::string>& commandLine);

// From now on every run under a script (runUnder) saves each window it
// passes through into `folder`, the first time the window waits, numbered
// in order ("03-Adding a Vendor.png").
void pictureWindowsInto(const std::string& folder);

// The first window a procedure opens, as the desktop port places it.
struct WindowShot {
    std::string procedure;
    std::string title;
    std::string png;                  // the picture's file name; empty when none was saved
    std::vector<std::string> faults;  // desktop::layoutFaults
};

// Runs every procedure of the module's tables, with the request it is run
// with on its own, to its first window (one that opens none is left out;
// one whose run stops before a window waits is listed with that fault).
// The pictures go into `folder` as <procedure>.png unless it is empty.
// Messages before the window are answered with their default button,
// dialogs cancelled.
std::vector<WindowShot> firstWindows(const std::string& folder, const std::vector<std::string>& commandLine);

// docs/windows.md: the windows and their pictures (in windows/ beside it).
std::string windowList(const std::vector<WindowShot>& shots);

// The desktop: a window listing the procedures; each chosen runs on its own
// thread with its windows on the screen. The company is signed on.
int desktopSession(const std::vector<std::string>& commandLine);

}  // namespace host
