// BUILDAPLIMITFOOTER replaces the row naming the limits file with the
// description of the format in that file's buffer.

#include "suite/misc/report_footer.h"

#include <gtest/gtest.h>

#include <vector>

#include "suite/data/globals_queues.h"
#include "suite/misc/limits_description.h"
#include "suite/standin/company_fixture.h"

namespace {

class ReportFooter : public suitetest::Company {
public:
    void TearDown() override {
        RPTLIMITQ.free();
        Company::TearDown();
    }
    std::vector<std::string> rows() {
        std::vector<std::string> lines;
        for (std::size_t i = 1; RPTLIMITQ.get(i); ++i) lines.push_back(RPTLIMITQ.RPTLIMITSTR.str());
        return lines;
    }
};

TEST_F(ReportFooter, TheDescriptionTakesThePlaceOfTheRowNamingTheLimitsFile) {
    for (const char* file : {"APLimits", "GLLimits", "Elsewhere"}) {
        RPTLIMITQ.free();
        RPTLIMITQ.RPTLIMITSTR = file;
        RPTLIMITQ.add();
        BUILDAPLIMITFOOTER();
        std::vector<std::string> expected;
        for (const std::string& line : suite::limitsDescription(file)) expected.push_back(line);
        EXPECT_EQ(rows(), expected) << file;
        EXPECT_EQ(suite::lastCall("BUILDAPLIMITFOOTER").input("limits file"), file);
    }
}

TEST_F(ReportFooter, AnEmptyQueueGainsNothing) {
    RPTLIMITQ.free();
    BUILDAPLIMITFOOTER();
    EXPECT_EQ(RPTLIMITQ.records(), 0u);
}

}  // namespace
