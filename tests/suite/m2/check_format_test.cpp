// SELECTCHECKFORMAT: a label stock chosen through FULLNAME.

#include "suite/m2/check_format.h"

#include <gtest/gtest.h>

#include "runtime/window/user_port.h"
#include "suite/standin/company_fixture.h"

namespace {

// SELECTCHECKFORMAT takes the current stock from FULLNAME and leaves the chosen one there, without
// the VL prefix, or a blank if nothing is chosen. The tests queue the popup answers first and then
// read FULLNAME and the transcript.
class CheckFormat : public suitetest::Company {};

TEST_F(CheckFormat, TheChosenLabelStockComesBackInFullName) {
    // The two answers serve the two calls below in turn.
    user.answerPopup(3).dismissPopup();
    FULLNAME = "VL5160";
    SELECTCHECKFORMAT();
    EXPECT_EQ(FULLNAME, "5366");
    FULLNAME = "VL5366";
    SELECTCHECKFORMAT();
    EXPECT_TRUE(FULLNAME.empty()) << "dismissed";
    EXPECT_EQ(suite::lastCall("SELECTCHECKFORMAT").input("FULLNAME"), "VL5366");
}

TEST_F(CheckFormat, TheCurrentStockIsCheckedInTheMenu) {
    user.answerPopup(1);
    // The trailing blanks must not keep 5161 from being recognised as the current stock.
    FULLNAME = "VL5161      ";
    SELECTCHECKFORMAT();
    EXPECT_EQ(FULLNAME, "5160");
    const auto& transcript = user.transcript();
    bool checked = false;
    for (const std::string& line : transcript)
        if (line.find("+Avery 5161") != std::string::npos) checked = true;
    EXPECT_TRUE(checked) << "the menu marks 5161";
}

TEST_F(CheckFormat, AnotherKindOfStockIsNotOffered) {
    FULLNAME = "CK9039";
    SELECTCHECKFORMAT();
    EXPECT_TRUE(FULLNAME.empty());
}

}  // namespace
