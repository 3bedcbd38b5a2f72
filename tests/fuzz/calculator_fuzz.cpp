// Calculator expressions: an expression gives a value or an ExpressionError
// for the user, never another failure; a value given reads back from its own
// text as the same value. Input: the expression.

#include <string>

#include "fuzz_input.h"
#include "kits/calculator_expression.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    rt::Decimal value;
    try {
        value = kits::evaluateExpression(text);
    } catch (const kits::ExpressionError&) {
        return 0;
    }
    const std::string shown = value.toText();
    rt::Decimal back;
    try {
        back = kits::evaluateExpression(shown);
    } catch (const kits::ExpressionError& e) {
        fuzz::require(false, "a result reads back", shown + ": " + e.what());
    }
    fuzz::require(back == value, "a result reads back as itself", shown);
    return 0;
}
