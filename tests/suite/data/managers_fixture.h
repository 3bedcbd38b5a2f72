#pragma once
// A fresh company folder for the tests of the data library's managers, a
// scripted user for the messages they show, and this thread's managers left
// closed and without an error manager of their own when the test ends.

#include <string>

#include <gtest/gtest.h>

#include "runtime/store/database.h"
#include "runtime/store/file.h"
#include "runtime/ui/scripted_user.h"
#include "suite/data/access.h"
#include "support/company_folder.h"
#include "support/sign_on.h"

namespace datatest {

class ManagersTest : public ::testing::Test {
protected:
    void TearDown() override {
        EXPECT_TRUE(user.finished()) << user.pendingSteps();
        vlmtest::closeFileManagers();
    }

    // Creates the files named (their tables, empty).
    static void create(std::initializer_list<const char*> names) {
        for (const char* name : names) {
            cl::FileManager* m = suite::data::fileManager(name);
            ASSERT_TRUE(m) << name;
            ASSERT_EQ(m->File().CREATE(), 0) << name;
        }
    }

    vlmtest::CompanyFolder dir;
    rt::ScriptedUser user;
    rt::ThreadUserPort port{user};
};

}  // namespace datatest
