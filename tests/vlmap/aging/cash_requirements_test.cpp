// The cash requirements list printed to the spool folder and read back by
// outside tools, a filter that does not compile or that the user cancels
// printing nothing, and the notice that prints the last projection.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "runtime/store/errors.h"
#include "runtime/window/window.h"
#include "suite/data/globals.h"
#include "suite/data/invoice_files.h"
#include "suite/data/report_files.h"
#include "support/folder_files.h"
#include "support/opened_files.h"
#include "../frame/pdf/pdf_tools.h"
#include "../reports/reports_fixture.h"
#include "vlmap/aging/cash_requirements.h"

namespace {

class CashRequirements : public reportstest::ReportsTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(open({&API, &APT}));
        vlmtest::OpenedFiles files{&API};
        for (uint32_t id = 1; id <= 120; ++id) {
            API.CLEAR();
            API.InvoiceID = id;
            API.VendorID = id % 3;
            ASSERT_EQ(API.ADD(), 0) << rt::ERROR();
        }
    }
    std::vector<std::string> spooled() const { return vlmtest::filesEndingIn(dir.path() / "Spool", ".pdf"); }
};

// The filter reads the invoices' fields and the work file's by name; each
// page carries the run's header and its number.
TEST_F(CashRequirements, TheListPrintsPagesForTheInvoicesTheFilterAdmits) {
    REPORTFILTER = "API:VendorID <> 1 AND APT:RecordID = 0";
    user.answer(2, "Do you wish to PREVIEW this Report?").window("Printing Report");
    CreateCashReq();
    EXPECT_EQ(GLOBALRESPONSE, 1);
    const std::vector<std::string> files = spooled();
    ASSERT_EQ(files.size(), 1u);
    const pdftest::ToolRun check = pdftest::runTool({"qpdf", "--check", files[0]});
    EXPECT_EQ(check.status, 0) << check.output;
    const int pages = pdftest::pageCount(files[0]);
    EXPECT_GT(pages, 1);
    for (int page = 1; page <= pages; ++page) {
        const std::string text = pdftest::pageText(files[0], page);
        EXPECT_NE(text.find("Run:"), std::string::npos) << text;
        EXPECT_NE(text.find("Page: " + std::to_string(page)), std::string::npos) << text;
    }
}

// A filter the store's language cannot read, and Cancel at the preview
// question, print nothing.
TEST_F(CashRequirements, ABadFilterOrCancelPrintsNothing) {
    REPORTFILTER = "API:VendorID = 1'; DROP TABLE APINV; --";
    user.answer(2, "Do you wish to PREVIEW this Report?").window("Printing Report").answer(1);
    CreateCashReq();
    EXPECT_EQ(GLOBALRESPONSE, 2);
    REPORTFILTER = "";
    user.answer(3, "Do you wish to PREVIEW this Report?");
    CreateCashReq();
    EXPECT_EQ(GLOBALRESPONSE, 2);
    EXPECT_TRUE(spooled().empty());
    vlmtest::OpenedFiles files{&API};
    EXPECT_EQ(API.RECORDS(), 120);
}

// Before any projection the notice's Ok prints nothing, says so and closes.
TEST_F(CashRequirements, TheNoticePrintsTheLastProjection) {
    {
        vlmtest::OpenedFiles files{&APT};
        APT.RecordID = 7;
        ASSERT_EQ(APT.ADD(), 0) << rt::ERROR();
    }
    user.window("Printing")
        .inspect([](rt::Window& w) {
            EXPECT_EQ(w.control("?List").list().rowCount(), 1);
            EXPECT_FALSE(w.control("?HiddenOk").visible());
        })
        .press("?Ok")
        .window("Generating Report")
        .answer(1);
    GLOBALRESPONSE = 0;
    BrowseAPTemp();
    EXPECT_EQ(GLOBALRESPONSE, 1);  // Ok completes the window
    EXPECT_TRUE(spooled().empty());
}

}  // namespace
