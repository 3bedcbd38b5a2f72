// The signed-on user's NETUSER row as an outside reader sees the company's
// database (the sqlite3 tool): there while a procedure runs, gone once the
// user has signed off.

#include <gtest/gtest.h>

#include "host/company.h"
#include "host/script.h"
#include "runtime/files.h"
#include "suite/data/globals.h"
#include "support/temp_dir.h"
#include "support/tool_run.h"
#include "vlmap/frame/lifecycle.h"
#include "vlmap/vendors/browse_ap_vendor.h"

namespace {

// The table is queried twice through a separate sqlite3 process, which sees only what has been
// committed to the database: once from inside the open browse window and once after sign-off.
TEST(NetUser, AnOutsideReaderSeesTheUsersRowWhileAProcedureRunsAndNoneAfterSignOff) {
    vlmtest::TempDir dir;
    const std::string home = rt::currentFolder();
    rt::setCurrentFolder(dir.path().string());
    ASSERT_TRUE(host::signOn({dir.path().string(), "DEMO", "DMO", true}));
    host::seedDemoVendors();
    const auto netUsers = [&] {
        return vlmtest::runTool({"sqlite3", dir.file("company.db"),
                                 "SELECT UserID, CompanyID, Company, PostingProcess, PostingState FROM NETUSER"});
    };

    vlmtest::ToolRun during;
    host::Script script;
    // The steps are queued before the browse starts. The inspect step runs the query while the
    // window is open, and ?Close then lets BrowseAPVendor return.
    script.user.window("Accounts Payable Vendors").inspect([&](rt::Window&) { during = netUsers(); }).press("?Close");
    vlmap::LoadModule({"vlmhost"});
    {
        rt::ThreadUserPort port(script.user);
        GLOBALREQUEST = 0;
        BrowseAPVendor();
    }
    vlmap::UnloadModule();
    host::signOff();
    rt::setCurrentFolder(home);
    // An unfinished script could mean the inspect step never ran, leaving nothing from the first
    // query to judge.
    EXPECT_TRUE(script.user.finished()) << script.user.pendingSteps();

    EXPECT_EQ(during.status, 0) << during.output;
    // sqlite3 puts "|" between columns, so the empty PostingProcess shows as "||" before the
    // PostingState of 0.
    EXPECT_EQ(during.output, "DMO|DEMO|DEMO||0\n");
    const vlmtest::ToolRun after = netUsers();
    EXPECT_EQ(after.status, 0) << after.output;
    // Empty output with status 0 means the table is still there and holds no rows; a failed query
    // would have a nonzero status.
    EXPECT_EQ(after.output, "");
}

}  // namespace
