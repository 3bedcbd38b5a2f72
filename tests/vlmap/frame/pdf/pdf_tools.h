#pragma once
// Helpers of the PDF tests: PDFs drawn with cairo, a self-signed certificate
// made with OpenSSL, and the outside tools that read our PDFs back.

#include <string>
#include <vector>

#include "support/tool_run.h"

namespace pdftest {

// A PDF with one page per text, each text drawn at the top left of a
// Letter page.
void writePdf(const std::string& path, const std::vector<std::string>& pageTexts);

// A PNG of the given size in pixels, a blue frame on white.
void writePng(const std::string& path, int width, int height);

// A PKCS#12 file with a new key and a self-signed certificate for `name`.
void writeCertificate(const std::string& path, const std::string& password, const std::string& name);

using vlmtest::ToolRun;
using vlmtest::runTool;

// The text of one page (from 1) by pdftotext, blanks and line ends squeezed to single blanks.
std::string pageText(const std::string& pdf, int page, const std::string& password = "");
int pageCount(const std::string& pdf);

struct Word {
    std::string text;
    double xMin, yMin, xMax, yMax;
};
// The words pdftotext -bbox finds on a page (from 1), with their boxes in
// points from the top left of the page.
std::vector<Word> pageWords(const std::string& pdf, int page = 1);
// Every font pdffonts lists is embedded (its "emb" column says "yes"), and
// there is at least one (a failure of the test otherwise).
void expectFontsEmbedded(const std::string& pdf);
// A line of pdfinfo's report ("Title", "PDF version") without the blanks around its value.
std::string infoValue(const std::string& pdf, const std::string& key);

}  // namespace pdftest
