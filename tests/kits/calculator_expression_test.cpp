#include <gtest/gtest.h>

#include "kits/calculator_expression.h"

namespace {

struct ValueCase {
    const char* expression;
    const char* value;
};

class Evaluates : public ::testing::TestWithParam<ValueCase> {};

TEST_P(Evaluates, Exactly) {
    EXPECT_EQ(kits::evaluateExpression(GetParam().expression), rt::Decimal::fromText(GetParam().value))
        << GetParam().expression;
}

INSTANTIATE_TEST_SUITE_P(Table, Evaluates,
                         ::testing::Values(ValueCase{"7", "7"}, ValueCase{" 7 ", "7"}, ValueCase{"1+2*3", "7"},
                                           ValueCase{"(1+2)*3", "9"}, ValueCase{"2*(3+(4-1))/4", "3"},
                                           ValueCase{"10-4-3", "3"}, ValueCase{"64/4/2", "8"},
                                           ValueCase{"10/4", "2.5"}, ValueCase{"-3+5", "2"},
                                           ValueCase{"2*-3", "-6"}, ValueCase{"--2", "2"}, ValueCase{"+.5", "0.5"},
                                           // no binary fractions: tenths add up exactly
                                           ValueCase{"0.1+0.2", "0.3"},
                                           // a control's text with thousands separators
                                           ValueCase{"1,234.56 + 0.44", "1235"},
                                           ValueCase{"12.50 * 3", "37.5"},
                                           ValueCase{"1/3", "0.333333333333333333333333333333"}));

class Refuses : public ::testing::TestWithParam<const char*> {};

TEST_P(Refuses, WithAReason) {
    EXPECT_THROW(kits::evaluateExpression(GetParam()), kits::ExpressionError) << GetParam();
}

INSTANTIATE_TEST_SUITE_P(Table, Refuses,
                         ::testing::Values("", "   ", "1+", "*2", "1/0", "1/(2-2)", "(1+2", "1+2)", "2 3", "abc",
                                           "1.2.3", "3 % 2", "1e5"));

TEST(Refuses, NestingDeeperThanAnyoneTypes) {
    const std::string deep = std::string(100000, '(') + "1" + std::string(100000, ')');
    EXPECT_THROW(kits::evaluateExpression(deep), kits::ExpressionError);
    EXPECT_THROW(kits::evaluateExpression(std::string(100000, '-') + "1"), kits::ExpressionError);
    EXPECT_EQ(kits::evaluateExpression("((((2))))"), rt::Decimal(2));
}

TEST(Refuses, AResultBeyondTheDecimalRange) {
    const std::string huge = "9" + std::string(70, '0');
    EXPECT_THROW(kits::evaluateExpression(huge + "*" + huge + "*" + huge), kits::ExpressionError);
}

TEST(Refuses, ExplainsWhy) {
    try {
        kits::evaluateExpression("100/0");
        FAIL();
    } catch (const kits::ExpressionError& e) {
        EXPECT_STREQ(e.what(), "Cannot divide by zero.");
    }
}

}  // namespace
