// The aging totals report: the run's block alone, with and without the paid
// row, whatever the format says of jobs; discounts subtracted change only
// the net due; the stored discount taken is read as it stands.

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "aging_reports_fixture.h"

namespace {

using AgingTotalsReport = agingtest::AgingReports;

TEST_F(AgingTotalsReport, TheRunsTotalsAlone) {
    struct Case {
        const char* name;
        std::function<void(APLIMITSRecord&)> shape;
    };
    const std::vector<Case> cases{
        {"open-and-ready", [](APLIMITSRecord& f) { f.SeparateByJob = 1; }},
        {"fully-paid-less-discounts", [](APLIMITSRecord& f) { f.PayStatusPaid = 1, f.SelectedCostCodes = 1; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        printShape("To", "totals", c.name, c.shape);
    }
}

}  // namespace
