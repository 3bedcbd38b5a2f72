#pragma once
// A signed-on company in a fresh data folder, a scripted user for the
// messages and dialogs, and an empty call log. Rows are added with rows.h.

#include <gtest/gtest.h>

#include <string>

#include "runtime/store/database.h"
#include "runtime/ui/scripted_user.h"
#include "suite/data/call_log.h"
#include "suite/data/globals.h"
#include "support/company_folder.h"
#include "support/sign_on.h"

namespace suitetest {

class Company : public ::testing::Test {
public:
    void SetUp() override {
        vlmtest::signOn(dir.path());
        JOBFIELD = "";
    }
    void TearDown() override { EXPECT_TRUE(user.finished()) << user.pendingSteps(); }

    vlmtest::CompanyFolder dir;
    rt::ScriptedUser user;
    rt::ThreadUserPort port{user};
};

}  // namespace suitetest
