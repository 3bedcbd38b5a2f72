// SELECTJOBBYNAME: a job picked from the candidates in RXQUEUE, as the
// stand-in's answer leaves it (the module's chooser is tested with the
// module).

#include "suite/jc/job_picker.h"

#include <gtest/gtest.h>

#include "suite/data/globals_queues.h"
#include "suite/standin/company_fixture.h"
#include "suite/standin/registry.h"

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

TEST_F(JobPicker, TheChosenRowIsLeftAsTheCurrentRowAndNoneLeavesItBlank) {
    candidate("1001 - Main Street");
    candidate("1002 - Elm | Oak");
    candidate("-3 - Odd");
    suite::PreparedAnswers answers;
    answers.choose("SELECTJOBBYNAME", [] { EXPECT_TRUE(RXQUEUE.get(2)); }).cancel("SELECTJOBBYNAME");
    suite::ThreadStandIn installed(answers);
    GLO.INCREMENT = 120.245;
    SELECTJOBBYNAME();
    EXPECT_EQ(RXQUEUE.RXLINE, "1002 - Elm | Oak");
    EXPECT_EQ(RXQUEUE.pointer(), 2u);
    EXPECT_EQ(suite::lastCall("SELECTJOBBYNAME").input("rows"), "3");
    EXPECT_EQ(suite::lastCall("SELECTJOBBYNAME").input("chosen"), "1002 - Elm | Oak");
    SELECTJOBBYNAME();
    EXPECT_TRUE(RXQUEUE.RXLINE.empty()) << "cancelled";
    RXQUEUE.free();
    RXQUEUE.RXLINE = "stale";
    SELECTJOBBYNAME();  // nothing to pick: nobody is asked
    EXPECT_TRUE(RXQUEUE.RXLINE.empty());
    EXPECT_EQ(answers.pending(), 0u);
    GLO.INCREMENT = 0;
}

}  // namespace
