// The pass PDF cut into one file per check or voucher.

#include <string>
#include <vector>

#include "runtime/text.h"
#include "suite/data/check_files.h"
#include "vlmap/checkrun/check_pdf_files.h"
#include "vlmap/checkrun/print_ap_checks.h"
#include "vlmap/checkrun/run_globals.h"
#include "vlmap/frame/pdf/pdf_editor_class.h"

namespace vlmap::checkprint {

namespace {

// The check numbers of the check-print file's rows, in file order.
std::vector<std::string> rowNumbers() {
    std::vector<std::string> numbers;
    APCP.SET();
    while (APCP.NEXT() == 0) numbers.push_back(rt::CLIP(APCP.CheckNumber.str()));
    return numbers;
}

}  // namespace

void splitPassPdf(const std::string& passFile, bool vouchers, bool forRun) {
    const std::vector<std::string> numbers = rowNumbers();
    PDFEditorClass whole;
    whole.PDFBaseClass::Init();
    if (whole.Init(true, false, "") != 0 || whole.ReadDocument(false, true, passFile, "") != 0 ||
        whole.GetPagesCount() < int(numbers.size())) {
        whole.Destruct();
        return;
    }
    // One document holds each check's page in turn: what the pages share
    // (fonts, images) is copied into it once, not once per check.
    PDFEditorClass page;
    page.PDFBaseClass::Init();
    page.Init(true, false, "");
    for (std::size_t n = 1; n <= numbers.size(); ++n) {
        const std::string file = checkpdf::checkFile(numbers[n - 1], vouchers);
        if (file.empty()) continue;
        checkpdf::removeIfPresent(file);
        const bool copied = page.InsertPagesTo(whole, -1, int(n), int(n)) == 0;
        const bool written = copied && page.WriteDocument(false, -1, 2, true, file) == 0;
        if (copied && page.DeletePages(1, -1) != 0) break;
        if (!written) continue;
        checkpdf::ownerOnly(file);
        if (forRun) checkpdf::remember(file);
        CheckPdfQueue.CMQFILENAME = file;
        CheckPdfQueue.CMQCHECKNO = numbers[n - 1];
        CheckPdfQueue.add();
    }
    page.Destruct();
    whole.Destruct();
}

}  // namespace vlmap::checkprint
