// Evaluating compiled filters.

#include "runtime/store/bind.h"
#include "runtime/store/filter_ast.h"
#include "runtime/text.h"

namespace rt {

namespace {

// Conditions have no type of their own here: a comparison, NOT, AND or OR yields the number 1 or
// 0, so its result can go straight into a sum or another comparison.
FilterValue flag(bool b) { return FilterValue(Decimal(b ? 1 : 0)); }

long wholeArg(const FilterNode& n) { return static_cast<long>(evaluateNode(n).number().toInt()); }

// The parser sets either `field` or `bound` on a name. A bind is looked up by name again at each
// evaluation, so one removed since compiling ends in the error below.
FilterValue readName(const FilterNode& n) {
    if (!n.bound) return n.field();
    if (const FilterReader* bind = findBind(n.name)) return (*bind)();
    throw FilterError("The name \"" + n.name + "\" is no longer bound");
}

// A row of comparisons, read from the left: a < b < c is (a < b) < c.
FilterValue compare(const FilterNode& n) {
    // `left` holds the running result, which is a flag after the first step: 5 < 3 < 2 becomes 0 <
    // 2 and yields 1.
    FilterValue left = evaluateNode(n.args[0]);
    for (std::size_t i = 1; i < n.args.size(); ++i) {
        int c = compareFilterValues(left, evaluateNode(n.args[i]));
        switch (n.op) {
            case FilterOp::Equal: left = flag(c == 0); break;
            case FilterOp::NotEqual: left = flag(c != 0); break;
            case FilterOp::Less: left = flag(c < 0); break;
            case FilterOp::Greater: left = flag(c > 0); break;
            case FilterOp::LessEqual: left = flag(c <= 0); break;
            default: left = flag(c >= 0); break;
        }
    }
    return left;
}

FilterValue arithmetic(const FilterNode& n) {
    // The row folds from the left, so 12 / 3 / 2 goes 12, 4, 2. A difference arrives as a sum with
    // a Negate operand: 1 - 2 + 3 goes 1, -1, 2.
    Decimal a = evaluateNode(n.args[0]).number();
    for (std::size_t i = 1; i < n.args.size(); ++i) {
        Decimal b = evaluateNode(n.args[i]).number();
        switch (n.op) {
            case FilterOp::Add: a += b; break;
            case FilterOp::Multiply: a *= b; break;
            default:
                // Tested before dividing so that the error names the cause; a DecimalError would
                // surface from Filter::evaluate as a number out of range.
                if (b.isZero()) throw FilterError("Division by zero");
                a /= b;
        }
    }
    return FilterValue(std::move(a));
}

// AND and OR stop at the first operand that decides.
FilterValue logical(const FilterNode& n) {
    bool deciding = n.op == FilterOp::Or;
    // Operands after the deciding one are not evaluated, so their errors cannot arise: with X at
    // 0, "X = 0 OR 1 / X > 2" yields 1 without dividing.
    for (const FilterNode& a : n.args)
        if (evaluateNode(a).truth() == deciding) return flag(deciding);
    return flag(!deciding);
}

FilterValue concat(const FilterNode& n) {
    std::string text;
    for (const FilterNode& a : n.args) text += evaluateNode(a).text();
    return FilterValue(std::move(text));
}

// Yields the position of the first match counted from 1, or 0 for none: INLIST(2, 1, 2, 2) is 2.
// Items after the match are not evaluated.
FilterValue inlist(const FilterNode& n) {
    FilterValue wanted = evaluateNode(n.args[0]);
    for (std::size_t i = 1; i < n.args.size(); ++i)
        if (compareFilterValues(wanted, evaluateNode(n.args[i])) == 0) return FilterValue(Decimal(i));
    return FilterValue(Decimal(0));
}

// SUB pads past the end with blanks, so its length alone decides the size of
// the text it makes: a length past the bound is refused, not allocated.
FilterValue sub(const FilterNode& n) {
    std::string text = evaluateNode(n.args[0]).text();
    long start = wholeArg(n.args[1]), length = wholeArg(n.args[2]);
    if (length > kMaxSubLength)
        throw FilterError("SUB length " + std::to_string(length) + " is past the limit of " +
                          std::to_string(kMaxSubLength) + " characters");
    return FilterValue(SUB(text, start, length));
}

// The text looked for comes first, the text searched second. Step and start are optional and
// default to 1.
FilterValue instring(const FilterNode& n) {
    std::string sub = evaluateNode(n.args[0]).text();
    std::string text = evaluateNode(n.args[1]).text();
    long step = n.args.size() > 2 ? wholeArg(n.args[2]) : 1;
    long start = n.args.size() > 3 ? wholeArg(n.args[3]) : 1;
    return FilterValue(Decimal(INSTRING(sub, text, step, start)));
}

}  // namespace

// Relies on the six comparisons standing together in FilterOp, from Equal to GreaterEqual; an
// operator placed between them would count as a comparison. The SQL translator also indexes its
// operator tables by this order.
bool isComparison(FilterOp op) { return op >= FilterOp::Equal && op <= FilterOp::GreaterEqual; }

// Recurses once per operator level, which the parser bounds by kMaxFilterDepth. Operands are
// indexed without checking `args`, because the parser has already enforced each operator's operand
// count.
FilterValue evaluateNode(const FilterNode& n) {
    switch (n.op) {
        case FilterOp::Literal: return n.value;
        case FilterOp::Name: return readName(n);
        case FilterOp::Negate: return FilterValue(-evaluateNode(n.args[0]).number());
        case FilterOp::Not: return flag(!evaluateNode(n.args[0]).truth());
        case FilterOp::And:
        case FilterOp::Or: return logical(n);
        case FilterOp::Equal:
        case FilterOp::NotEqual:
        case FilterOp::Less:
        case FilterOp::Greater:
        case FilterOp::LessEqual:
        case FilterOp::GreaterEqual: return compare(n);
        case FilterOp::Add:
        case FilterOp::Multiply:
        case FilterOp::Divide: return arithmetic(n);
        case FilterOp::Concat: return concat(n);
        case FilterOp::Upper: return FilterValue(UPPER(evaluateNode(n.args[0]).text()));
        case FilterOp::Clip: return FilterValue(CLIP(evaluateNode(n.args[0]).text()));
        case FilterOp::Sub: return sub(n);
        case FilterOp::Inlist: return inlist(n);
        case FilterOp::Instring: return instring(n);
        case FilterOp::Int: return FilterValue(evaluateNode(n.args[0]).number().truncated(0));
        case FilterOp::Abs: return FilterValue(evaluateNode(n.args[0]).number().abs());
    }
    // Every FilterOp returns above; a new operator without a case would end here and yield a
    // default value.
    return {};
}

// A DecimalError from anywhere in the tree is turned into a FilterError here. Code that calls
// evaluateNode directly, as the SQL translator does for constants, has to catch both.
FilterValue Filter::evaluate() const {
    try {
        return evaluateNode(*root_);
    } catch (const DecimalError& e) {
        throw FilterError(std::string("Number out of range: ") + e.what());
    }
}

}  // namespace rt
