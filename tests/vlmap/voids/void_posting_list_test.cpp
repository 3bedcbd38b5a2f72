// PostAPVoid printed to the spool folder and read back by outside tools:
// the page header on every page; a filter that admits nothing prints
// nothing and says so; a filter is read as a filter, never as a query.

#include <filesystem>
#include <string>
#include <vector>

#include "runtime/text.h"
#include "suite/data/globals.h"
#include "support/folder_files.h"
#include "vlmap/frame/pdf/pdf_tools.h"
#include "void_fixture.h"
#include "vlmap/voids/post_ap_void.h"

namespace voidtest {
namespace {

class VoidPostingList : public VoidTest {
protected:
    std::vector<std::string> spooled() const { return vlmtest::filesEndingIn(dir.path() / "Spool", ".pdf"); }
};

TEST_F(VoidPostingList, PrintedPagesCarryTheHeaderAndReadBack) {
    for (int k = 0; k < 80; ++k) addVoid({.check = std::to_string(600 + k), .net = "1.00"});
    addVoid({.check = "900", .net = "1.00"});
    REPORTFILTER = "APVD:Posted = 0 AND APVD:CheckNumber <> '900'";
    user.answer(2, "Do you wish to PREVIEW this Report?").window("Printing Report");
    PostAPVoid();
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
        EXPECT_NE(text.find("Page:"), std::string::npos) << text;
        EXPECT_NE(text.find(std::to_string(page)), std::string::npos) << text;
    }
}

TEST_F(VoidPostingList, AFilterAdmittingNothingPrintsNothing) {
    addVoid({});
    for (const char* filter : {"APVD:Posted = 1", "APVD:CheckNumber = '1''; DROP TABLE APVOID; --'"}) {
        SCOPED_TRACE(filter);
        REPORTFILTER = filter;
        user.answer(2, "Do you wish to PREVIEW this Report?").window("Printing Report").answer(1, "Nothing to Print.");
        PostAPVoid();
        EXPECT_EQ(GLOBALRESPONSE, 2);
        EXPECT_TRUE(spooled().empty());
    }
    EXPECT_EQ(sql("SELECT COUNT(*) FROM APVOID"), "1\n");
}

}  // namespace
}  // namespace voidtest
