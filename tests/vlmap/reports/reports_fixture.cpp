/*
 * Gives the report tests a company to run in and reads back what a run leaves, as words of a PDF
 * or as lines of the export queue. open() comes first: it makes the files, resets the report
 * globals, empties the queues and leaves preview on. printed() relies on that, switching preview
 * off for one run and then collecting RXQUEUE.
 */
#include "reports_fixture.h"

#include <gmock/gmock.h>

#include "runtime/store/file.h"
#include "suite/data/globals.h"
#include "suite/data/globals_queues.h"
#include "suite/data/report_files.h"
#include "suite/data/system_files.h"

namespace reportstest {

void expectLandscapePdf(const std::string& pdf) {
    EXPECT_EQ(pdftest::runTool({"qpdf", "--check", pdf}).status, 0);
    EXPECT_THAT(pdftest::runTool({"pdffonts", pdf}).output, ::testing::HasSubstr("LiberationSans"));
    EXPECT_THAT(pdftest::infoValue(pdf, "Page size"), ::testing::HasSubstr("792 x 612"));
}

PageMarks pageMarks(const std::string& pdf, const std::string& text) {
    PageMarks marks;
    for (const pdftest::Word& w : pdftest::pageWords(pdf)) {
        if (w.text == text && !marks.word) marks.word = w;
        if (w.yMin > 500 && !marks.footer) marks.footer = w;
    }
    return marks;
}

ReportsTest::ReportsTest() : ModuleCompany({.who = {.user = "ABC"}, .ownTemp = true}) {}

void ReportsTest::open(std::initializer_list<rt::FileBase*> files) {
    COMPANYNAME = "Harbour Builders";
    GENERIC = 0;
    ModuleCompany::SetUp();
    // A fatal failure in SetUp() returns from that call alone, so without this check the files
    // would be made in a half-built company.
    if (HasFatalFailure()) return;
    ASSERT_NO_FATAL_FAILURE(vlmtest::createFiles({&APL, &LL, &ML, &USR, &USD}));
    ASSERT_NO_FATAL_FAILURE(vlmtest::createFiles(files));
    GLO.PRINTPREVIEW = 1;
    UNIVERSALREPORT = EMAILME = EXPORTME = 0;
    vlmap::PDFME = 0;
    GLOBALREPORTLIMIT = 0;
    RXQUEUE.free();
    TAGQUE.free();
    vlmtest::OpenedFiles users{&USR};
    USR.CLEAR();
    USR.USERID = "ABC";
    ASSERT_EQ(USR.ADD(), 0);
}

void ReportsTest::TearDown() {
    ModuleCompany::TearDown();
    GENERIC = 0;
    TAGQUE.free();
}

std::vector<std::string> ReportsTest::printed(uint32_t format, void (*print)()) {
    GLO.PRINTPREVIEW = 0;
    REPORTFILTER = std::to_string(format);
    user.window("Printing Report");
    print();
    GLO.PRINTPREVIEW = 1;
    std::vector<std::string> lines;
    // With fewer than five entries the result is empty, not an error.
    for (std::size_t i = 5; RXQUEUE.get(i); ++i) lines.push_back(RXQUEUE.RXLINE.str());
    return lines;
}

}  // namespace reportstest
