#pragma once
// The company's print set-up and the printer set-up dialog that changes it
// for the rest of the run.

#include <string_view>

#include "kits/previewer/print_copies.h"

namespace vlmap {

// The printer from the previewer's settings file, or the one chosen in the
// printer set-up during this run, and the company's spool folder.
kits::previewer::PrintSetup companyPrintSetup();

// The printer set-up titled `title`, offering the printer printing would use
// now; a confirmed choice is printed on from then on. True when confirmed.
bool AskPrinter(std::string_view title);

}  // namespace vlmap
