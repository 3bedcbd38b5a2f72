// The demo company's vendors, and the vendor lookup the demo runs on them.

#include <filesystem>

#include <gtest/gtest.h>

#include "host/company.h"
#include "host/script.h"
#include "runtime/files.h"
#include "suite/data/globals.h"
#include "suite/data/vendor_files.h"
#include "support/temp_dir.h"
#include "vlmap/frame/lifecycle.h"
#include "vlmap/vendors/browse_ap_vendor.h"

namespace {

// Seeds the vendors, checks the rows and their attachment files, then plays a scripted search
// through the real browse window and checks which record it hands back.
TEST(DemoVendors, ADemoCompanyHasVendorsToLookUp) {
    vlmtest::TempDir dir;
    const std::string home = rt::currentFolder();
    rt::setCurrentFolder(dir.path().string());
    ASSERT_TRUE(host::signOn({dir.path().string(), "DEMO", "DMO", true}));
    host::seedDemoVendors();
    host::seedDemoVendors();  // a second sign-on adds nothing

    ASSERT_EQ(APV.OPEN(), 0);
    int vendors = 0, inactive = 0;
    // SET starts from the beginning and NEXT returns 0 until the rows run out; the comparison adds
    // 1 for each vendor whose Active is 0.
    for (APV.SET(); APV.NEXT() == 0; ++vendors) inactive += APV.Active == 0;
    APV.CLOSE();
    EXPECT_GE(vendors, 30);
    EXPECT_GT(inactive, 0);
    ASSERT_EQ(IMG.OPEN(), 0);
    const auto attachments = IMG.RECORDS();
    IMG.CLOSE();
    EXPECT_GT(attachments, 0);
    // One file on disk for each IMG row, so a second seeding that added only rows or only files
    // would break the match.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path() / "Attachments"),
                            std::filesystem::directory_iterator()),
              attachments);

    host::Script script;
    host::readScript("window \"Accounts Payable Vendors\"\npress ?Search\nwindow \"Search the Vendor File\"\n"
                     "type ?SearchText \"lumber\"\npress ?OK\nwindow \"Accounts Payable Vendors\"\npress ?Select\n",
                     script);
    // The browse runs between LoadModule and UnloadModule, and the port's block ends before the
    // unload.
    vlmap::LoadModule({"vlmhost"});
    {
        rt::ThreadUserPort port(script.user);
        // The request makes the browse a lookup, so ?Select ends it as completed and leaves the
        // chosen vendor in APV, which is read below.
        GLOBALREQUEST = cl::SelectRecord;
        BrowseAPVendor();
    }
    vlmap::UnloadModule();
    rt::setCurrentFolder(home);
    EXPECT_TRUE(script.user.finished()) << script.user.pendingSteps();
    EXPECT_EQ(GLOBALRESPONSE, cl::RequestCompleted);
    EXPECT_EQ(APV.VendorName, "Birch Lumber Co.");
}

}  // namespace
