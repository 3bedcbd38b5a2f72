// JCCALC works out a job's figures from its cost lines for the accrual.

#include "suite/jc/job_calc.h"

#include <gtest/gtest.h>

#include "suite/data/jc_files.h"
#include "suite/data/report_files.h"
#include "suite/standin/company_fixture.h"
#include "suite/standin/rows.h"

namespace {

using suitetest::add;

// These tests run JCCALC over a small company whose cost lines are known and check the cells it
// fills. The setup adds a row to JCL, a job billed at 5000.00 and three cost lines, and keeps the
// LimitID that the calls pass back. A call of kind "H" totals a job and one of kind "D" works out
// a single cost line, with billed, estimate and cost in cells 0, 1 and 2. The result is 1 on
// success and 0 on failure.
class JobCalc : public suitetest::Company {
public:
    void SetUp() override {
        Company::SetUp();
        add(JCL, [] { JCL.Report = "Custom Accrual"; });
        // The setup assigns no LimitID of its own, so it is read from the buffer once the row has
        // been added.
        accrual = JCL.LimitID;
        add(JCH, [] {
            JCH.JobID = "1001";
            JCH.Billed = rt::Decimal::fromText("5000.00");
        });
        line("1001", "01-100", "S", "001", "1000.00", "400.00");
        // Over budget, so it counts at its cost: job 1001's estimate is 1000 + 450 = 1450.
        line("1001", "02-200", "M", "", "300.00", "450.00");
        // Another job's line under the same code, type and group; if it leaked into job 1001, the
        // estimate would be 2449 and the cost 851.
        line("1002", "01-100", "S", "001", "999.00", "1.00");
    }
    static void line(const char* job, const char* code, const char* type, const char* group, const char* budget,
                     const char* cost) {
        add(JCC, [&] {
            JCC.JobID = job;
            JCC.CostCode = code;
            JCC.CostType = type;
            JCC.CostGroup = group;
            JCC.EntryMask = std::string(code) + type;
            JCC.CurrentBudget = rt::Decimal::fromText(budget);
            JCC.CostToDate = rt::Decimal::fromText(cost);
        });
    }
    uint32_t accrual = 0;
};

TEST_F(JobCalc, AJobsBilledToDateEstimatesAndCosts) {
    std::array<rt::Decimal, 12> cells{};
    EXPECT_EQ(JCCALC("H", "1001", cells, "", accrual), 1);
    EXPECT_EQ(cells[0], rt::Decimal(5000));
    EXPECT_EQ(cells[1], rt::Decimal(1450)) << "the estimate of a line over budget is its cost to date";
    EXPECT_EQ(cells[2], rt::Decimal(850));
}

// The figures are the exact sums of the lines' amounts.
TEST_F(JobCalc, AmountsAddUpToTheCent) {
    // Three times 0.10 in binary floating point gives slightly more than 0.30, so the exact
    // comparison below would fail on sums kept in doubles.
    for (const char* code : {"01-100", "01-200", "01-300"}) line("1003", code, "M", "", "0.10", "0.10");
    add(JCH, [] { JCH.JobID = "1003"; });
    std::array<rt::Decimal, 12> cells{};
    ASSERT_EQ(JCCALC("H", "1003", cells, "", accrual), 1);
    EXPECT_EQ(cells[1], rt::Decimal::fromText("0.30"));
    EXPECT_EQ(cells[2], rt::Decimal::fromText("0.30"));
}

TEST_F(JobCalc, ALinesEstimateAndCostToDate) {
    struct Case {
        const char* key;
        int estimate, cost;
    };
    // A line's key is fixed in width: job in ten characters, cost code in ten, type in one, group
    // in three.
    const Case cases[] = {
        {"1001      01-100    S001", 1000, 400},
        {"1001      02-200    M   ", 450, 450},
        {"1001      02-200    M", 450, 450},  // trailing blanks of the key may be dropped
    };
    for (const Case& c : cases) {
        std::array<rt::Decimal, 12> cells{};
        EXPECT_EQ(JCCALC("D", c.key, cells, "1", accrual), 1) << c.key;
        EXPECT_EQ(cells[1], rt::Decimal(c.estimate)) << c.key;
        EXPECT_EQ(cells[2], rt::Decimal(c.cost)) << c.key;
        EXPECT_EQ(cells[0], rt::Decimal(0)) << c.key;
    }
    EXPECT_EQ(suite::lastCall("JCCALC").input("code"), "1");
}

TEST_F(JobCalc, WhatCannotBeCalculatedFailsAndLeavesTheCells) {
    struct Case {
        const char* kind;
        const char* key;
        bool otherLimits;
    };
    const Case cases[] = {
        {"X", "1001", false},
        {"H", "9999", false},
        {"D", "1001      09-900    S001", false},
        {"H", "1001", true},
    };
    for (const Case& c : cases) {
        std::array<rt::Decimal, 12> cells{};
        EXPECT_EQ(JCCALC(c.kind, c.key, cells, "", c.otherLimits ? accrual + 1 : accrual), 0) << c.kind << c.key;
        // The cells went in as zeros, so a partial total written before the failure would show
        // here.
        EXPECT_EQ(cells, (std::array<rt::Decimal, 12>{})) << c.kind << c.key;
    }
}

TEST_F(JobCalc, TheCallersBuffersAndReadStayAsTheyWere) {
    ASSERT_EQ(JCC.OPEN(), 0);
    JCC.SET(JCC.key("KEYJOBCODETYPE"));
    ASSERT_EQ(JCC.NEXT(), 0);
    std::string first = JCC.EntryMask.str();
    JCH.JobID = "mine";
    std::array<rt::Decimal, 12> cells{};
    ASSERT_EQ(JCCALC("H", "1001", cells, "", accrual), 1);
    ASSERT_EQ(JCCALC("D", "1002      01-100    S001", cells, "", accrual), 1);
    EXPECT_EQ(JCC.EntryMask, first);
    EXPECT_EQ(JCH.JobID, "mine");
    // The "D" call looked up a line of job 1002, so a read position that was not restored would
    // not give job 1001's second line here.
    ASSERT_EQ(JCC.NEXT(), 0);
    EXPECT_EQ(JCC.JobID, "1001") << "the read goes on where it was";
    EXPECT_EQ(JCC.EntryMask, "02-200M");
    JCC.CLOSE();
}

}  // namespace
