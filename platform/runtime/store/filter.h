#pragma once
// Filter expressions: the small closed language that views and browses use to
// select rows ("((ShowActive AND APV:Active) OR (ShowInactive AND ~APV:Active))").
//
// A filter reads named values and literals and nothing else. Names are fields
// of declared files ("APV:Active", found through a FilterNames the caller
// supplies) and variables bound with BIND (bind.h). Names, keywords and
// function names are case-insensitive.
//
// Grammar, loosest binding first:
//   OR;  AND;  NOT / ~;  comparisons = <> NOT= ~= < > <= >=;  & (text join);
//   + -;  * /;  unary - +;  then numbers, 'texts' / "texts" (a doubled quote
//   stands for one), names, (…), and the functions UPPER, CLIP, SUB,
//   INLIST, INSTRING, INT, ABS.
//
// Values are exact numbers (Decimal) or texts. The loose typing rules:
//   - A number is true when non-zero, a text when it is not blank.
//   - Two texts compare ignoring trailing blanks, character code by character
//     code (UTF-8 byte order), case-sensitive; a text that is the start of
//     another is the smaller.
//   - A number and a text compare as numbers when the text reads as a number
//     ("12", " -3.50 "; a blank text reads as 0), otherwise as texts with the
//     number written plainly ("12.5", "-3", no trailing zeros).
//   - Arithmetic reads a text as its number; a text that is not a number
//     counts as 0. Division by zero is an error.
//   - Comparisons, AND, OR and NOT give 1 or 0; INLIST gives the position
//     (from 1) of the first list value equal to its first argument, or 0.
//
// A text is compiled once and evaluated many times. Compiling reports a text
// that does not parse, an unknown name or an unknown function with a
// FilterError that gives the position and the offending token; there is no
// such thing as a filter silently dropped.

#include <cstddef>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "runtime/decimal.h"

namespace rt {

class FilterValue {
public:
    FilterValue() = default;  // the number 0
    FilterValue(Decimal number) : number_(std::move(number)) {}
    FilterValue(std::string text) : text_(std::move(text)), isText_(true) {}
    // Becomes the text, in the room this value holds already.
    void setText(std::string_view text) {
        number_ = Decimal();
        text_.assign(text);
        isText_ = true;
    }

    bool isText() const noexcept { return isText_; }
    // The number, or the text read as a number (0 when it is not one).
    Decimal number() const;
    // The text, or the number written plainly.
    std::string text() const;
    bool truth() const;

    friend int compareFilterValues(const FilterValue& a, const FilterValue& b);

private:
    Decimal number_;
    std::string text_;
    bool isText_ = false;
};

// Compares by the rules above: negative, zero or positive.
int compareFilterValues(const FilterValue& a, const FilterValue& b);

// The longest text SUB makes: a longer length is a FilterError, so a filter
// cannot ask for memory without bound.
constexpr long kMaxSubLength = 65535;

struct FilterError : std::runtime_error {
    // position: 1-based character position in the filter text (0 for an
    // error met while evaluating); token: the offending token as written.
    FilterError(const std::string& message, std::size_t position = 0, std::string token = {});
    std::size_t position() const noexcept { return position_; }
    const std::string& token() const noexcept { return token_; }

private:
    std::size_t position_;
    std::string token_;
};

// Reads the current value of one name; called at every evaluation.
using FilterReader = std::function<FilterValue()>;

// The names a filter may use besides its thread's binds: typically the fields
// of the declared files, read from the thread's record buffers.
class FilterNames {
public:
    virtual ~FilterNames() = default;
    // The reader for `name` (upper-cased, as "APV:ACTIVE"), or an empty
    // function when the name is unknown here.
    virtual FilterReader find(std::string_view name) const = 0;
};

struct FilterNode;

class Filter {
public:
    // Compiles `text`. A name resolves to `names` first and then to the
    // compiling thread's binds; a bound name is looked up again in the
    // evaluating thread's binds at every evaluation, so a filter never reads
    // a bind of another thread or of a procedure that has returned. Throws
    // FilterError.
    static Filter compile(std::string_view text, const FilterNames* names = nullptr);

    // Throws FilterError (division by zero, a name no longer bound, a number
    // too large, a SUB length past kMaxSubLength) or whatever a reader
    // throws.
    FilterValue evaluate() const;
    bool matches() const { return evaluate().truth(); }

    const std::string& text() const noexcept { return text_; }
    const FilterNode& root() const noexcept { return *root_; }

private:
    Filter(std::string text, std::shared_ptr<const FilterNode> root)
        : text_(std::move(text)), root_(std::move(root)) {}
    std::string text_;
    std::shared_ptr<const FilterNode> root_;
};

}  // namespace rt
