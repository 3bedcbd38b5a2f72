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
    Add, Multiply, Divide, Concat,
    Upper, Clip, Sub, Inlist, Instring, Int, Abs,  // calls
};

// Operators of one binding level written in a row ("a OR b OR c",
// "2 * 3 * 4") are one node with every operand in `args`, read from the left:
// (a OR b) OR c. A difference is a sum with the operand negated, so
// "1 - 2 + 3" is one Add node too. Trees stay shallow however long a row is, and
// no text compiles to a tree of more than kMaxFilterDepth operator levels.
constexpr unsigned kMaxFilterDepth = 100;

struct FilterNode {
    FilterOp op = FilterOp::Literal;
    unsigned depth = 0;          // levels of operators from this node down; 0 for a leaf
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
