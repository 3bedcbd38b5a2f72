/*
 * Cuts the combined continuation PDF into one part file per check, then appends each part to that
 * check's own PDF. Both passes walk ContinuationPageQueue from entry 1, and sheetFile names the
 * part from the queue entry alone, so the second pass finds what the first one wrote. The parts
 * and the combined file are deleted at the end.
 */
#include "vlmap/checkrun/continuation_split.h"

#include <cstdio>
#include <string>

#include "runtime/files.h"
#include "runtime/text.h"
#include "suite/data/globals.h"
#include "vlmap/checkrun/check_pdf_files.h"
#include "vlmap/checkrun/run_globals.h"
#include "vlmap/frame/pdf/pdf_editor_class.h"

namespace vlmap {

namespace {

// "Cont 03 Check 1001.pdf": the sheets of one check from page 3 on.
std::string sheetFile(const ContinuationPage& page) {
    char number[8];
    // Page 3 gives "03" and page 12 gives "12"; the buffer has room for seven characters.
    std::snprintf(number, sizeof number, "%02d", page.PAGENO);
    return checkpdf::folder() + "\\Cont " + number + " " + rt::CLIP(page.TYPE.str()) + " " +
           checkpdf::fileNameNumber(rt::CLIP(page.CHECKNO.str())) + ".pdf";
}

// An editor object with its document, released when it goes.
class Pdf {
public:
    Pdf() { ok_ = editor_.Init(false, false, "") == 0; }
    ~Pdf() { editor_.Release(); }
    Pdf(const Pdf&) = delete;
    Pdf& operator=(const Pdf&) = delete;

    bool read(const std::string& file) { return ok_ && editor_.ReadDocument(false, true, file, "") == 0; }
    int pages() { return editor_.GetPagesCount(); }
    bool append(Pdf& from, int first, int last) { return editor_.InsertPagesTo(from.editor_, -1, first, last) == 0; }
    bool write(const std::string& file) { return editor_.WriteDocument(false, -1, 2, true, file) == 0; }
    bool ok() const { return ok_; }

private:
    PDFEditorClass editor_;
    bool ok_ = false;
};

}  // namespace

void SplitContinuationPdf() {
    const std::string combined = checkpdf::folder() + "\\Continuation.pdf";
    {
        // This block ends before the combined file is deleted, so its editor is released by then.
        Pdf sheets;
        if (!sheets.read(combined)) return;
        const int pages = sheets.pages();
        for (std::size_t at = 1; ContinuationPageQueue.get(at); ++at) {
            // A copy is needed because the get(at + 1) below replaces the queue's current entry.
            const ContinuationPage page = ContinuationPageQueue;
            // Entries starting at pages 1, 3 and 4 of a 6-page file give the ranges 1-2, 3-3 and
            // 4-6.
            const int last = ContinuationPageQueue.get(at + 1) ? ContinuationPageQueue.PAGENO - 1 : pages;
            if (page.PAGENO < 1 || last < page.PAGENO) continue;
            Pdf part;
            if (part.ok() && part.append(sheets, page.PAGENO, last)) part.write(sheetFile(page));
        }
    }
    // Each check's sheets join the file the run's print wrote for it, from
    // the first print or a reprint; the parts go either way.
    for (std::size_t at = 1; ContinuationPageQueue.get(at); ++at) {
        const ContinuationPage page = ContinuationPageQueue;
        const std::string sheet = sheetFile(page);
        const std::string file =
            checkpdf::checkFile(rt::CLIP(page.CHECKNO.str()), rt::CLIP(page.TYPE.str()) == "Voucher");
        Pdf target, extra;
        // The tests run left to right, and the check's file is rewritten only after its pages were
        // appended.
        if (!file.empty() && checkpdf::remembered(file) && target.read(file) && extra.read(sheet) &&
            target.append(extra, 1, -1))
            target.write(file);
        checkpdf::removeIfPresent(sheet);
    }
    checkpdf::removeIfPresent(combined);
}

}  // namespace vlmap
