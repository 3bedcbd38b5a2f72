// The list editors of a saved format and the readability-bar colour.

#include "suite/misc/limit_lists.h"

#include <gtest/gtest.h>

#include <vector>

#include "suite/data/report_files.h"
#include "suite/standin/company_fixture.h"
#include "suite/standin/registry.h"

namespace {

// Runs the list editors and the colour choice with prepared answers in place of a user. The
// editors take their input from globals: JOBFIELD names the limits file, REPORTFILTER names the
// list, and the format number comes from APL, GLL or DECIMALVARIABLE. Answers must be installed
// before the editor is called, and listRows() then reads back what was stored in LIMLIST.
class LimitLists : public suitetest::Company {
public:
    // The rows of LIMLIST as "file/id/list/number/text".
    std::vector<std::string> listRows() {
        std::vector<std::string> rows;
        // A file that cannot be opened counts as having no rows, so the test that expects an empty
        // list also passes when LIMLIST was not created.
        if (LL.OPEN() != 0) return rows;
        LL.SET(LL.key("KEYLIMIT"));
        while (LL.NEXT() == 0)
            rows.push_back(LL.LimitFile.str() + "/" + std::to_string(LL.LimitID) + "/" + LL.LimitType.str() + "/" +
                           std::to_string(LL.NumericValue) + "/" + LL.StringValue.str());
        LL.CLOSE();
        return rows;
    }
};

TEST_F(LimitLists, TheVendorListOfAFormatGainsAndLosesRows) {
    suite::PreparedAnswers answers;
    // Choosing a number adds it, and choosing it again removes it. Here 12 comes and goes, 70000
    // stays, and the cancel ends the editing after three edits.
    answers.choose("UPDATELIMLIST", [] { LL.NumericValue = 12; })
        .choose("UPDATELIMLIST", [] { LL.NumericValue = 70000; })
        .choose("UPDATELIMLIST", [] { LL.NumericValue = 12; })  // taken out again
        .cancel("UPDATELIMLIST");
    suite::ThreadStandIn installed(answers);
    APL.LimitID = 5;
    JOBFIELD = "APLimits";
    REPORTFILTER = "VendorID";
    UPDATELIMLIST();
    // 70000 is above 65535, so a number cut to 16 bits would show up here.
    EXPECT_EQ(listRows(), std::vector<std::string>{"APLimits/5/VendorID/70000/"});
    EXPECT_EQ(suite::lastCall("UPDATELIMLIST").input("edits"), "3");
}

TEST_F(LimitLists, TheCheckRegistersFormatsKeepTheirOwnLists) {
    suite::PreparedAnswers answers;
    answers.choose("UPDATELIMLIST", [] { LL.NumericValue = 12; }).cancel("UPDATELIMLIST");
    suite::ThreadStandIn installed(answers);
    // Both formats have a number, so the 3 in the stored row shows that JOBFIELD decides which one
    // is used.
    GLL.LimitID = 3;
    APL.LimitID = 5;
    JOBFIELD = "GLLimits";
    REPORTFILTER = "VendorID";
    UPDATELIMLIST();
    EXPECT_EQ(listRows(), std::vector<std::string>{"GLLimits/3/VendorID/12/"});
}

TEST_F(LimitLists, AFormatWithoutANumberHasNoListToEdit) {
    // No answers are prepared, because the editor should return before it asks for one. The first
    // call has format number 0 and the second an unknown limits file.
    suite::PreparedAnswers none;
    suite::ThreadStandIn installed(none);
    APL.LimitID = 0;
    JOBFIELD = "APLimits";
    REPORTFILTER = "JobID";
    UPDATELIMLIST();
    JOBFIELD = "Unknown";
    APL.LimitID = 5;
    UPDATELIMLIST();
    EXPECT_TRUE(listRows().empty());
}

TEST_F(LimitLists, UserDefinedConditionsTakeFieldNumbersOneToFifteen) {
    suite::PreparedAnswers answers;
    // 16 and 0 lie just outside the allowed range. They are refused without ending the editing,
    // which goes on until the cancel.
    answers.choose("BROWSELIMLISTUD", [] { LL.NumericValue = 3; LL.StringValue = "Union"; })
        .choose("BROWSELIMLISTUD", [] { LL.NumericValue = 16; LL.StringValue = "Refused"; })
        .choose("BROWSELIMLISTUD", [] { LL.NumericValue = 0; LL.StringValue = "Refused"; })
        .cancel("BROWSELIMLISTUD");
    suite::ThreadStandIn installed(answers);
    JOBFIELD = "APLimits";
    // This editor takes the format number from DECIMALVARIABLE, not from APL.LimitID.
    DECIMALVARIABLE = 5;
    REPORTFILTER = "APVendorUD";
    BROWSELIMLISTUD();
    EXPECT_EQ(listRows(), std::vector<std::string>{"APLimits/5/APVendorUD/3/Union"});
    DECIMALVARIABLE = 0;
}

TEST_F(LimitLists, TheBarColourIsChosenInTheColourDialog) {
    // The three answers are used in order, one for each call of READABILITYBARS below.
    user.answerColour(255).cancelColour().answerColour(rt::kNoColour);
    DECIMALVARIABLE = 14155735;
    READABILITYBARS();
    EXPECT_EQ(DECIMALVARIABLE.value(), rt::Decimal(255));
    READABILITYBARS();
    EXPECT_EQ(DECIMALVARIABLE.value(), rt::Decimal(255)) << "cancelled: as it was";
    READABILITYBARS();
    EXPECT_EQ(DECIMALVARIABLE.value(), rt::Decimal(0)) << "no colour";
}

}  // namespace
