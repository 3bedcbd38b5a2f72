#include "vlmap/frame/print_menu.h"

#include "runtime/window/user_port.h"
#include "suite/data/globals.h"

namespace vlmap {

bool AskPrintDestination() {
    const int chosen = rt::POPUP("[~preview.ico]&Preview the Report to Screen|"
                                 "[~print.ico]Print Report Directly to Default Printer|[~cross.ico]Cancel");
    if (chosen == 2) GLO.PRINTPREVIEW = 0;
    return chosen == 1 || chosen == 2;
}

}  // namespace vlmap
