#include <deque>
#include <stdexcept>

#include <gtest/gtest.h>

#include "kits/calculator.h"
#include "runtime/ui/scripted_user.h"

namespace {

// Plays the user at the calculator's prompt: each answer in turn (nothing =
// cancel), remembering what the prompt offered.
class CalculatorUser {
public:
    explicit CalculatorUser(std::deque<std::optional<std::string>> answers) : answers_(std::move(answers)) {}

    std::optional<std::string> operator()(int control, const std::string& offered) {
        controls.push_back(control);
        offers.push_back(offered);
        if (answers_.empty()) throw std::runtime_error("the calculator asked once too often");
        auto next = answers_.front();
        answers_.pop_front();
        return next;
    }

    std::vector<int> controls;
    std::vector<std::string> offers;

private:
    std::deque<std::optional<std::string>> answers_;
};

std::string padded(const std::string& text) { return text + std::string(26 - text.size(), ' '); }

std::string calculate(const std::string& typed) {
    kits::GCALCClass calc;
    calc.setPrompt(CalculatorUser({typed}));
    return calc.ShowCalculator(7, "");
}

TEST(GCalc, OffersTheControlsTextAndReturnsTheResultIn26Characters) {
    kits::GCALCClass calc;
    CalculatorUser user({"1,234.50 * 2"});
    calc.setPrompt(std::ref(user));
    EXPECT_EQ(calc.ShowCalculator(12, "1,234.50"), padded("2469"));
    EXPECT_EQ(user.controls, std::vector<int>{12});
    EXPECT_EQ(user.offers, std::vector<std::string>{"1,234.50"});
}

struct ResultCase {
    const char* typed;
    const char* shown;
};

class Results : public ::testing::TestWithParam<ResultCase> {};

TEST_P(Results, ShowAsManyPlacesAsFit) {
    const std::string shown = calculate(GetParam().typed);
    EXPECT_EQ(shown.size(), 26u);
    EXPECT_EQ(shown, padded(GetParam().shown)) << GetParam().typed;
}

INSTANTIATE_TEST_SUITE_P(
    Table, Results,
    ::testing::Values(ResultCase{"10/4", "2.5"}, ResultCase{"12.50*3", "37.5"}, ResultCase{"5-7.25", "-2.25"},
                      ResultCase{"1/3", "0.333333333333333333333333"},
                      ResultCase{"2/3", "0.666666666666666666666667"},  // rounded half away from zero
                      ResultCase{"-1/3", "-0.33333333333333333333333"},
                      ResultCase{"1000000/3", "333333.3333333333333333333"},
                      // rounding carries into the whole part
                      ResultCase{"9.99999999999999999999999999", "10"},
                      // a whole part of 26 digits leaves no room for places
                      ResultCase{"12345678901234567890123456.5", "12345678901234567890123457"},
                      ResultCase{"0.00000000000000000000000001", "0"}));

TEST(GCalc, CancelOrABlankAnswerGivesABlankResult) {
    for (const std::optional<std::string>& answer : {std::optional<std::string>{}, std::optional<std::string>{"  "}}) {
        kits::GCALCClass calc;
        calc.setPrompt(CalculatorUser({answer}));
        EXPECT_EQ(calc.ShowCalculator(3, "15.00"), std::string(26, ' '));
    }
}

TEST(GCalc, ExplainsAnExpressionItCannotWorkOutAndAsksAgain) {
    rt::ScriptedUser script;
    script.answer(1, "divide by zero").answer(1, "too large");
    rt::ThreadUserPort port(script);
    kits::GCALCClass calc;
    CalculatorUser user({"100/0", "9" + std::string(26, '9'), "100/8"});
    calc.setPrompt(std::ref(user));
    EXPECT_EQ(calc.ShowCalculator(4, "100"), padded("12.5"));
    EXPECT_EQ(user.offers, (std::vector<std::string>{"100", "100/0", "9" + std::string(26, '9')}));
    ASSERT_EQ(script.messages().size(), 2u);
    EXPECT_EQ(script.messages()[0].title, "Calculator");
    EXPECT_EQ(script.messages()[0].icon, rt::Icon::Exclamation);
    EXPECT_TRUE(script.finished());
}

TEST(GCalc, NeedsAPromptToAskWith) {
    kits::GCALCClass calc;
    EXPECT_THROW(calc.ShowCalculator(1, "2"), std::logic_error);
}

TEST(GCalc, OpensOnF12) { EXPECT_EQ(kits::GCALCClass().hotKey(), 123); }

}  // namespace
