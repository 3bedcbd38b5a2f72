// The job-cost lengths published from the company's job-cost settings.

#include "suite/jc/job_cost_lengths.h"

#include <gtest/gtest.h>

#include "suite/data/globals.h"
#include "suite/data/jc_settings.h"
#include "support/company_folder.h"
#include "support/sign_on.h"

namespace {

// Each case builds a fresh company folder, with or without the JCS file and its row, then calls
// PublishJobCostLengths and checks both its result and the two global lengths it sets.
TEST(JobCostLengths, ComeFromTheSettingsRowOrAreZeroWithoutOne) {
    struct Case {
        const char* name;
        bool file;
        bool row;
        int jobLen, codeLen;
        bool read;
    };
    const Case cases[] = {
        {"a row", true, true, 6, 3, true},
        {"no row", true, false, 0, 0, false},
        {"no file", false, false, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        vlmtest::CompanyFolder dir;
        vlmtest::signOn(dir.path());
        if (c.file) vlmtest::createFiles({&JCS});
        if (c.row) {
            ASSERT_EQ(JCS.OPEN(), 0);
            JCS.CLEAR();
            JCS.JobIDLen = 6;
            JCS.CostCodeLen = 3;
            ASSERT_EQ(JCS.ADD(), 0);
            JCS.CLOSE();
        }
        // Neither expected length is 9, so a call that left the globals untouched would fail even
        // where zero is expected.
        JOBIDLEN = uint8_t(9);
        COSTCODELEN = uint8_t(9);
        EXPECT_EQ(PublishJobCostLengths(), c.read);
        EXPECT_EQ(JOBIDLEN(), c.jobLen);
        EXPECT_EQ(COSTCODELEN(), c.codeLen);
    }
    // The lengths are globals that outlive this test, so they are put back to zero for whatever
    // runs next.
    JOBIDLEN = uint8_t(0);
    COSTCODELEN = uint8_t(0);
}

}  // namespace
