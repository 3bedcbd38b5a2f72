#include "vlmap/frame/road/print_setup.h"

#include <string>

#include "runtime/files.h"
#include "runtime/text.h"
#include "runtime/window/user_port.h"
#include "suite/data/globals.h"
#include "vlmap/frame/road/display_strings.h"

namespace vlmap {

kits::previewer::PrintSetup companyPrintSetup() {
    return kits::previewer::readPrintSetup(previewerSettingsFile(kPreviewerSettings),
                                           rt::joinPath(rt::CLIP(DATAPATH().str()), "Spool"));
}

bool AskPrinter(std::string_view title) { return rt::PRINTERDIALOG(title, companyPrintSetup().printer); }

}  // namespace vlmap
