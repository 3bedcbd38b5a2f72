#pragma once
// A signed-on company in a fresh data folder, a scripted user for the
// messages and dialogs, and an empty call log.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "runtime/store/database.h"
#include "runtime/store/errors.h"
#include "runtime/store/file.h"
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

    // Adds a row to a file: `fill` sets its fields in the cleared buffer.
    template <class R>
    void add(rt::File<R>& file, const std::function<void()>& fill) {
        int opened = file.OPEN();
        if (opened == rt::kFileNotFound) {
            ASSERT_EQ(file.CREATE(), 0);
            opened = file.OPEN();
        }
        ASSERT_EQ(opened, 0) << file.name();
        file.CLEAR();
        fill();
        ASSERT_EQ(file.ADD(), 0) << file.name();
        file.CLOSE();
    }

    // The number of rows of a file.
    static int64_t rows(rt::FileBase& file) {
        bool opened = !file.isOpen() && file.OPEN() == 0;
        int64_t count = file.isOpen() ? file.RECORDS() : 0;
        if (opened) file.CLOSE();
        return count;
    }

    vlmtest::TempDir dir;
    rt::ScriptedUser user;
    rt::ThreadUserPort port{user};
};

}  // namespace suitetest
