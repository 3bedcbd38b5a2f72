#pragma once
// A signed-on company in a fresh data folder, a scripted user for the
// messages and dialogs, and an empty call log. Rows are added with rows.h.

#include <gtest/gtest.h>

#include <string>

#include "runtime/store/database.h"
#include "runtime/ui/scripted_user.h"
#include "suite/data/call_log.h"
#include "suite/data/globals.h"
#include "support/temp_dir.h"

namespace suitetest {

class Company : public ::testing::Test {
public:
    void SetUp() override {
        rt::setDataFolder(dir.path().string());
        DATAPATH = dir.path().string();
        INIPATH = dir.path().string();
        COMPANYID = "CO1";
        USERID = "ABC";
        GLOBALREQUEST = 0;
        GLOBALRESPONSE = 0;
        REPORTFILTER = "";
        JOBFIELD = "";
        suite::clearCallLog();
    }
    void TearDown() override { EXPECT_TRUE(user.finished()) << user.pendingSteps(); }

    vlmtest::TempDir dir;
    rt::ScriptedUser user;
    rt::ThreadUserPort port{user};
};

}  // namespace suitetest
