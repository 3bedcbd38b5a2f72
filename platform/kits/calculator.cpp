#include "kits/calculator.h"

#include <algorithm>
#include <stdexcept>

#include "kits/calculator_expression.h"
#include "runtime/decimal.h"
#include "runtime/window/user_port.h"

namespace kits {

namespace {

std::string withoutTrailingZeros(std::string text) {
    if (text.find('.') == std::string::npos) return text;
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.') text.pop_back();
    return text;
}

// The value as the calculator shows it, in at most kResultWidth characters.
std::string resultText(const rt::Decimal& value) {
    std::string text = withoutTrailingZeros(value.toText());
    if (text.size() <= GCALCClass::kResultWidth) return text;
    const std::size_t point = text.find('.');
    const std::size_t whole = point == std::string::npos ? text.size() : point;
    // Keep the places that fit after the whole part and the point. Rounding
    // may carry into a new whole digit; the places it leaves are all zeros and
    // are dropped with the point, which makes room for it.
    const int places = static_cast<int>(GCALCClass::kResultWidth) - static_cast<int>(whole) - 1;
    text = withoutTrailingZeros(value.toText(std::max(places, 0)));
    if (text.size() > GCALCClass::kResultWidth) throw ExpressionError("The result is too large.");
    return text;
}

}  // namespace

void GCALCClass::setPrompt(Prompt prompt) {
    std::lock_guard lock(mutex_);
    prompt_ = std::move(prompt);
}

std::string GCALCClass::ShowCalculator(int control, std::string_view text) {
    Prompt prompt;
    {
        std::lock_guard lock(mutex_);
        prompt = prompt_;
    }
    if (!prompt) throw std::logic_error("The calculator has no prompt installed");

    std::string offered(text);
    for (;;) {
        std::optional<std::string> typed = prompt(control, offered);
        if (!typed || typed->find_first_not_of(' ') == std::string::npos) return std::string(kResultWidth, ' ');
        try {
            std::string result = resultText(evaluateExpression(*typed));
            result.resize(kResultWidth, ' ');
            return result;
        } catch (const ExpressionError& e) {
            rt::MESSAGE(e.what(), "Calculator", rt::Icon::Exclamation);
            offered = *typed;
        }
    }
}

}  // namespace kits
