#include "vlmap/frame/print_menu.h"

#include "runtime/window/event.h"
#include "runtime/window/keys.h"
#include "runtime/window/user_port.h"
#include "runtime/window/window.h"
#include "suite/data/globals.h"

namespace vlmap {

bool AskPrintDestination() {
    const int chosen = rt::POPUP("[~preview.ico]&Preview the Report to Screen|"
                                 "[~print.ico]Print Report Directly to Default Printer|[~cross.ico]Cancel");
    if (chosen == 2) GLO.PRINTPREVIEW = 0;
    return chosen == 1 || chosen == 2;
}

DirectPrintOnce::~DirectPrintOnce() {
    if (GLO.PRINTPREVIEW == 0) GLO.PRINTPREVIEW = 1;
}

void TakePrintMenu(rt::Window& window, int button) {
    const rt::Event& e = window.event();
    if (e.code == rt::ev::AlertKey && window.keyCode() == rt::keys::MouseRight && e.control == button &&
        AskPrintDestination())
        window.post(rt::ev::Accepted, button);
}

}  // namespace vlmap
