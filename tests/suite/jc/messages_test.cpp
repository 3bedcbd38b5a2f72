// The job-cost library's notices.

#include <gtest/gtest.h>

#include "suite/jc/job_calc.h"
#include "suite/jc/manager_message.h"
#include "suite/standin/company_fixture.h"

namespace {

// The test queues the user's answers by window title, raises both notices, then checks their texts
// in order and the recorded input of JCERROR.
class JobCostNotices : public suitetest::Company {};

TEST_F(JobCostNotices, AFailedCalculationAndTheManagerLimitAreToldToTheUser) {
    // Queued before the calls, in the order the notices appear.
    user.answer(1, "Job Cost Calculation").answer(1, "Job Manager Limit");
    JCERROR(0, rt::Decimal::fromText("12.5"));
    DISPLAYFORCEMANAGERMESSAGE();
    ASSERT_EQ(user.messages().size(), 2u);
    EXPECT_EQ(user.messages()[0].text, "The job cost figures could not be calculated.");
    EXPECT_EQ(user.messages()[1].text, "This report includes only the jobs that you manage.");
    EXPECT_EQ(suite::lastCall("JCERROR").input("second"), "12.5");
}

}  // namespace
