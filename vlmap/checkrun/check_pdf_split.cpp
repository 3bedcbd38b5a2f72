// The pass PDF cut into one file per check or voucher.

#include <string>
#include <vector>

#include "runtime/text.h"
#include "suite/data/check_files.h"
#include "vlmap/checkforms/form_globals.h"
#include "vlmap/checkrun/check_pdf_files.h"
#include "vlmap/checkrun/print_ap_checks.h"
#include "vlmap/checkrun/run_globals.h"
#include "vlmap/frame/pdf/pdf_editor_class.h"
#include "vlmap/frame/row_reads.h"

namespace vlmap::checkprint {

namespace {

// The check numbers of the check-print file's rows, in file order.
std::vector<std::string> rowNumbers() {
    std::vector<std::string> numbers;
    APCP.SET();
    while (RowRead(APCP.NEXT())) numbers.push_back(rt::CLIP(APCP.CheckNumber.str()));
    return numbers;
}

}  // namespace

void splitPassPdf(const std::string& passFile, bool vouchers) {
    const std::vector<std::string> numbers = rowNumbers();
    // The pages the form printed each row on; a form that printed other
    // rows than the file holds, or a file short of the pages, gives no cut.
    const std::vector<RowPages> rows = FormRowPages;
    PDFEditorClass whole;
    whole.PDFBaseClass::Init();
    if (rows.size() != numbers.size() || whole.Init(true, false, "") != 0 ||
        whole.ReadDocument(false, true, passFile, "") != 0 ||
        (!rows.empty() && whole.GetPagesCount() < rows.back().last)) {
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
        const RowPages& pages = rows[n - 1];
        if (pages.first < 1 || pages.last < pages.first) continue;  // no page of its own
        const bool copied = page.InsertPagesTo(whole, -1, pages.first, pages.last) == 0;
        const bool written = copied && page.WriteDocument(false, -1, 2, true, file) == 0;
        if (copied && page.DeletePages(1, -1) != 0) break;
        if (!written) continue;
        checkpdf::ownerOnly(file);
        checkpdf::remember(file);
        CheckPdfQueue.CMQFILENAME = file;
        CheckPdfQueue.CMQCHECKNO = numbers[n - 1];
        CheckPdfQueue.add();
    }
    page.Destruct();
    whole.Destruct();
}

}  // namespace vlmap::checkprint
