// SELECTJOBBYNAME: a job picked from the candidates in RXQUEUE.

#include "suite/jc/job_picker.h"

#include <gtest/gtest.h>

#include "suite/data/globals_queues.h"
#include "suite/standin/company_fixture.h"

namespace {

class JobPicker : public suitetest::Company {
public:
    void SetUp() override {
        Company::SetUp();
        RXQUEUE.free();
    }
    void TearDown() override {
        RXQUEUE.free();
        Company::TearDown();
    }
    static void candidate(const char* row) {
        RXQUEUE.RXLINE = row;
        RXQUEUE.add();
    }
};

TEST_F(JobPicker, TheChosenRowIsLeftAsTheCurrentRow) {
    candidate("1001 - Main Street");
    candidate("1002 - Elm | Oak");
    candidate("-3 - Odd");
    user.answerPopup(2);
    GLO.INCREMENT = 120.245;
    SELECTJOBBYNAME();
    EXPECT_EQ(RXQUEUE.RXLINE, "1002 - Elm | Oak");
    EXPECT_EQ(RXQUEUE.pointer(), 2u);
    user.answerPopup(3);
    SELECTJOBBYNAME();
    EXPECT_EQ(RXQUEUE.RXLINE, "-3 - Odd") << "every row is an item of its own";
    EXPECT_EQ(suite::lastCall("SELECTJOBBYNAME").input("rows"), "3");
    GLO.INCREMENT = 0;
}

TEST_F(JobPicker, ADismissedPickerLeavesTheRowBlank) {
    candidate("1001 - Main Street");
    candidate("1002 - Elm");
    user.dismissPopup();
    SELECTJOBBYNAME();
    EXPECT_TRUE(RXQUEUE.RXLINE.empty());
    RXQUEUE.free();
    RXQUEUE.RXLINE = "stale";
    SELECTJOBBYNAME();  // nothing to pick: no menu
    EXPECT_TRUE(RXQUEUE.RXLINE.empty());
}

}  // namespace
