#pragma once
// The arithmetic the pop-up calculator works out: + - * / with the usual
// precedence, unary signs and parentheses over decimal numbers, computed
// exactly with rt::Decimal (quotients to Decimal::kDivisionScale places).
// Numbers may carry thousands separators ("1,234.50"), as a control shows
// them; blanks are ignored.

#include <stdexcept>
#include <string_view>

#include "runtime/decimal.h"

namespace kits {

// Why an expression could not be worked out; what() is for the user.
struct ExpressionError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

rt::Decimal evaluateExpression(std::string_view expression);

}  // namespace kits
