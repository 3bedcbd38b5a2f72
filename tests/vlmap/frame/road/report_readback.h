#pragma once
// A printed report read back: its pages as the previewer shows them, its
// export by Python's csv module, its PDF by qpdf, pdffonts and pdftotext -bbox.

#include <string>
#include <vector>

#include "vlmap/frame/pdf/pdf_tools.h"

namespace rt {
class ScriptedUser;
}

namespace reporttest {

struct ReportReadback {
    // The previewer's steps over `pages` pages: the count checked on the
    // first, each page kept as text (rt::dumpPageFile) in `shown`, in order.
    static void readPreviewPages(rt::ScriptedUser& user, int pages, std::vector<std::string>& shown);
    // The previewer's steps that save the report: "Generate PDF File" (and
    // the export, when `exported` is named) pressed, the previewer closed,
    // the PDF written to `pdf` without viewing it, the export to `exported`.
    static void savePreview(rt::ScriptedUser& user, const std::string& pdf, const std::string& exported = {});
    // The previewer's steps that export the report to `exported`: "Export
    // This Report" pressed and the previewer closed; with `emailed`, "Email
    // Report (pdf)" pressed first and its PDF made before the export is
    // written.
    static void exportPreview(rt::ScriptedUser& user, const std::string& exported, bool emailed = false);
    // The export's rows as Python's csv module reads them (TAB-separated,
    // Windows-1252), one line each, cells joined by "|".
    static std::vector<std::string> exportRows(const std::string& file);
    // The PDF sound to qpdf, its fonts embedded.
    static void expectSoundPdf(const std::string& pdf);
    // On every line of every page where the words `label` stand, the words
    // to their right, each group's joined by a blank; the groups joined by "|".
    static std::string wordsRightOf(const std::string& pdf, const std::vector<std::string>& label,
                                    std::vector<pdftest::Word>* found = nullptr);
    // The same on one page's words, its lines from the top down.
    static std::string wordsRightOf(const std::vector<pdftest::Word>& words, const std::vector<std::string>& label,
                                    std::vector<pdftest::Word>* found);
};

}  // namespace reporttest
