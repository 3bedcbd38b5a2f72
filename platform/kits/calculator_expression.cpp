// A recursive-descent reader of the calculator's expressions:
//   sum     = product { ("+" | "-") product }
//   product = factor { ("*" | "/") factor }
//   factor  = ("+" | "-") factor | number | "(" sum ")"

#include "kits/calculator_expression.h"

#include <cctype>
#include <string>

namespace kits {

namespace {

// Deeper nesting than any person types; it keeps a pasted text from
// exhausting the stack.
constexpr int kMaxDepth = 100;

class Reader {
public:
    explicit Reader(std::string_view text) : text_(text) {}

    rt::Decimal whole() {
        if (!peek()) throw ExpressionError("There is nothing to calculate.");
        rt::Decimal value = sum();
        if (peek()) throw ExpressionError(std::string("Unexpected \"") + peek() + "\" in the expression.");
        return value;
    }

private:
    // The next character that is not a blank, 0 at the end.
    char peek() {
        while (pos_ < text_.size() && text_[pos_] == ' ') ++pos_;
        return pos_ < text_.size() ? text_[pos_] : 0;
    }

    rt::Decimal sum() {
        rt::Decimal value = product();
        for (char op = peek(); op == '+' || op == '-'; op = peek()) {
            ++pos_;
            rt::Decimal right = product();
            value = op == '+' ? value + right : value - right;
        }
        return value;
    }

    rt::Decimal product() {
        rt::Decimal value = factor();
        for (char op = peek(); op == '*' || op == '/'; op = peek()) {
            ++pos_;
            rt::Decimal right = factor();
            if (op == '/' && right.isZero()) throw ExpressionError("Cannot divide by zero.");
            value = op == '*' ? value * right : value / right;
        }
        return value;
    }

    rt::Decimal factor() {
        if (++depth_ > kMaxDepth) throw ExpressionError("The expression is nested too deeply.");
        rt::Decimal value;
        const char c = peek();
        if (c == '-' || c == '+') {
            ++pos_;
            value = c == '-' ? -factor() : factor();
        } else if (c == '(') {
            ++pos_;
            value = sum();
            if (peek() != ')') throw ExpressionError("A \")\" is missing.");
            ++pos_;
        } else {
            value = number();
        }
        --depth_;
        return value;
    }

    rt::Decimal number() {
        std::string digits;
        while (pos_ < text_.size() &&
               (std::isdigit(static_cast<unsigned char>(text_[pos_])) || text_[pos_] == '.' || text_[pos_] == ',')) {
            if (text_[pos_] != ',') digits += text_[pos_];
            ++pos_;
        }
        if (digits.empty()) {
            if (!peek()) throw ExpressionError("The expression ends too early.");
            throw ExpressionError(std::string("Unexpected \"") + peek() + "\" in the expression.");
        }
        rt::Decimal value;
        if (!rt::Decimal::tryFromText(digits, value)) throw ExpressionError("\"" + digits + "\" is not a number.");
        return value;
    }

    std::string_view text_;
    std::size_t pos_ = 0;
    int depth_ = 0;
};

}  // namespace

rt::Decimal evaluateExpression(std::string_view expression) {
    try {
        return Reader(expression).whole();
    } catch (const rt::DecimalError&) {
        throw ExpressionError("The result is too large.");
    }
}

}  // namespace kits
