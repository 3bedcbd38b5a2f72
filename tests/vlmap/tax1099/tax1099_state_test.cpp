// The 1099 settings record made on first use, and the year a 1099 window
// opens on.

#include <gtest/gtest.h>

#include "runtime/date.h"
#include "runtime/store/errors.h"
#include "runtime/store/file.h"
#include "runtime/ui/scripted_user.h"
#include "runtime/window/user_port.h"
#include "suite/data/payroll_files.h"
#include "suite/data/report_files.h"
#include "suite/data/system_files.h"
#include "support/company_folder.h"
#include "support/opened_files.h"
#include "support/sign_on.h"
#include "vlmap/tax1099/tax1099_state.h"

namespace tax1099test {
namespace {

using vlmap::tax1099::Limits1099;

// The day and calendar year stay fixed at 15 and 2026, so the month alone decides the result.
// September still gives 2025 and October gives 2026, which pins the turn from both sides.
TEST(Tax1099Year, OctoberToDecemberIsThisYearElseLastYear) {
    struct Case {
        int month;
        int year;
    };
    for (Case c : {Case{1, 2025}, Case{3, 2025}, Case{9, 2025}, Case{10, 2026}, Case{11, 2026}, Case{12, 2026}})
        EXPECT_EQ(vlmap::tax1099::DefaultTaxYear(rt::DATE(c.month, 15, 2026)), c.year) << "month " << c.month;
}

// Starts each test with newly created files and no settings record added, so the first
// Load1099Limits in a test has to make one.
class Limits1099Record : public ::testing::Test {
protected:
    void SetUp() override {
        vlmtest::signOn(dir.path());
        vlmtest::createFiles({&APL, &SYS, &PRS});
    }
    // The payroll record is for OR whatever `state` is passed. company("OR") therefore has a tax
    // ID to find, while company("WA") has none.
    void company(const char* state) {
        vlmtest::OpenedFiles open{&SYS, &PRS};
        SYS.CLEAR();
        SYS.State = state;
        ASSERT_EQ(SYS.ADD(), 0);
        PRS.CLEAR();
        PRS.StateID = "OR";
        PRS.TaxID = "OR-778899";
        ASSERT_EQ(PRS.ADD(), 0);
    }
    // The port is built from `user`, so `user` must stay declared above it; members are built in
    // this order and destroyed in reverse.
    vlmtest::CompanyFolder dir;
    rt::ScriptedUser user;
    rt::ThreadUserPort port{user};
};

TEST_F(Limits1099Record, MadeOnFirstUseWithItsValuesAndFoundAgain) {
    company("OR");
    uint32_t made = 0;
    {
        vlmtest::OpenedFiles open{&APL, &SYS, &PRS};
        ASSERT_TRUE(vlmap::tax1099::Load1099Limits());
        // Kept to compare with the second load, which must find this same record and not add
        // another.
        made = APL.LimitID;
        EXPECT_EQ(APL.Report.str(), "1099 Limits");
        EXPECT_EQ(APL.ReportTitle.str(), "Limit for Printing 1099s");
        EXPECT_EQ(APL.LabelFormat.str(), "1");
        EXPECT_EQ(Limits1099::payerState().str(), "OR");
        EXPECT_EQ(Limits1099::stateTaxID().str(), "OR-778899");
        EXPECT_EQ(Limits1099::printOrder().str(), "N");
        EXPECT_EQ(Limits1099::miscHeight().str(), "Normal");
        EXPECT_EQ(Limits1099::intHeight().str(), "Normal");
        EXPECT_EQ(Limits1099::height1096().str(), "Normal");
        EXPECT_EQ(Limits1099::contactName().str(), "");
        EXPECT_EQ(Limits1099::forms(), vlmap::tax1099::FormChoice::Both);
        // A blank 1096 height reads as "Normal" the next time.
        Limits1099::height1096() = "";
        // The arguments are MISC, then INT, as the two checks at the end of the test show.
        Limits1099::setForms(false, true);
        // Without this PUT the blank height and the form choice would stay in the record buffer,
        // and the second load would not read them from the file.
        ASSERT_EQ(APL.PUT(), 0) << rt::ERROR();
    }
    vlmtest::OpenedFiles open{&APL, &SYS, &PRS};
    ASSERT_TRUE(vlmap::tax1099::Load1099Limits());
    EXPECT_EQ(APL.LimitID, made);
    EXPECT_EQ(Limits1099::height1096().str(), "Normal");
    EXPECT_TRUE(Limits1099::printsInt());
    EXPECT_FALSE(Limits1099::printsMisc());
}

TEST_F(Limits1099Record, AStateWithoutPayrollGivesNoTaxID) {
    company("WA");
    vlmtest::OpenedFiles open{&APL, &SYS, &PRS};
    ASSERT_TRUE(vlmap::tax1099::Load1099Limits());
    EXPECT_EQ(Limits1099::payerState().str(), "WA");
    EXPECT_EQ(Limits1099::stateTaxID().str(), "");
}

}  // namespace
}  // namespace tax1099test
