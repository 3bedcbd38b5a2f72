#pragma once
// The compiled form of a filter expression, shared by the parser, the
// evaluator and the SQL translator.

#include <string>
#include <string_view>
#include <vector>

#include "runtime/store/filter.h"

namespace rt {

enum class FilterOp {
    Literal, Name,                    // leaves
    Negate, Not,                      // one operand
    And, Or,
    Equal, NotEqual, Less, Greater, LessEqual, GreaterEqual,
    Add, Subtract, Multiply, Divide, Concat,
    Upper, Clip, Sub, Inlist, Instring, Int, Abs,  // calls
};

struct FilterNode {
    FilterOp op = FilterOp::Literal;
    FilterValue value;           // Literal
    std::string name;            // Name: upper-cased
    FilterReader field;          // Name: the caller's reader, if the caller knows it
    bool bound = false;          // Name: otherwise a bind, looked up when evaluated
    std::vector<FilterNode> args;
};

FilterValue evaluateNode(const FilterNode& node);

// A text read as a number where it meets one: blank reads as 0; false when
// the text is not a number.
bool readFilterNumber(std::string_view text, Decimal& out);

bool isComparison(FilterOp op);

// Names are ASCII: a letter or "_" first, then letters, digits, "_" and ":".
inline bool isNameStart(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}
inline bool isNameChar(char c) { return isNameStart(c) || (c >= '0' && c <= '9') || c == ':'; }
// AND, OR and NOT, which cannot be names.
bool isFilterKeyword(std::string_view word);
std::string upperName(std::string_view name);

}  // namespace rt
