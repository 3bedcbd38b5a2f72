#pragma once
// Printing a report's pages: the pages become one PDF (drawn from their page
// files by the PDF kit), which is kept in the spool folder and, when a
// printer is set up, handed to the system's print queue with `lp`.
//
// The set-up lives in the previewer's settings file, section "Printing":
//
//     [Printing]
//     Printer=Accounting_Laser    ; a print queue of the system; empty or missing: none
//     SpoolFolder=/srv/co1/Spool  ; where printed copies are kept
//
// With a printer the print queue makes the copies (`lp -n`); without one
// every copy is a PDF file of its own in the spool folder.

#include <string>
#include <string_view>

#include "runtime/report/page_files.h"

namespace kits::previewer {

struct PrintSetup {
    std::string printer;      // empty: none
    std::string spoolFolder;
};

// The set-up from `settingsFile`; the spool folder is `defaultSpoolFolder`
// when the file does not name one. A missing or unreadable file gives no
// printer. A printer chosen in the printer set-up during this run
// (rt::chosenPrinter) takes the place of the file's.
PrintSetup readPrintSetup(std::string_view settingsFile, std::string_view defaultSpoolFolder);

enum class PrinterProperty { Copies };

// 1 when the printer does what the property names itself (a print queue
// makes its own copies), else 0.
int SUPPORTED(PrinterProperty property, const PrintSetup& setup);

// Prints the pages of the queue `copies` times (at least once) as a print
// job named `title`. Answers 0, or -1 after telling the user why nothing was
// printed; a job that fails leaves none of its files in the spool folder,
// except a print file the print queue refused: lp is waited for, and its
// exit status and message are shown with the name of the print file kept.
int HANDLECOPIES(rt::PreviewPageQueue& pages, int copies, std::string_view title, const PrintSetup& setup);

}  // namespace kits::previewer
