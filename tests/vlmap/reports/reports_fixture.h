#pragma once
// A small company for the reports' tests (vlmtest::ModuleCompany): the files
// a test names, a signed-on user "ABC" of "Harbour Builders" and page files
// in a temporary folder of the test's own.

#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "classlib/error_class.h"
#include "runtime/files.h"
#include "runtime/store/errors.h"
#include "runtime/store/file.h"
#include "suite/data/globals.h"
#include "suite/data/globals_queues.h"
#include "suite/data/system_files.h"
#include "support/module_company.h"
#include "support/opened_files.h"
#include "vlmap/frame/pdf/pdf_tools.h"
#include "vlmap/frame/road/pdf_request.h"

namespace reportstest {

// The PDF holds up to qpdf, embeds its fonts and turns its page to landscape.
void expectLandscapePdf(const std::string& pdf);

// On the first page: the first word reading `text`, and the footer's first
// word (the first below 500 points).
struct PageMarks {
    std::optional<pdftest::Word> word, footer;
};
PageMarks pageMarks(const std::string& pdf, const std::string& text);

class ReportsTest : public vlmtest::ModuleCompany {
protected:
    ReportsTest();
    // Makes `files` (with the format files and the users) in the company.
    void open(std::initializer_list<rt::FileBase*> files);
    void TearDown() override;

    // Prints the format numbered `format` straight to the printer with
    // `print`; the export lines the run built after its four heading lines.
    std::vector<std::string> printed(uint32_t format, void (*print)());
};

}  // namespace reportstest
