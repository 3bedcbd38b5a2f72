#pragma once
// A printed report read back by outside tools: its export by Python's csv
// module, its PDF by qpdf, pdffonts and pdftotext -bbox.

#include <string>
#include <vector>

#include "vlmap/frame/pdf/pdf_tools.h"

namespace reporttest {

struct ReportReadback {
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
