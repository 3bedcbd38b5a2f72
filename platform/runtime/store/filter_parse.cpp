// Compiling filter texts: a tokenizer and a recursive-descent parser that
// build the tree of filter_ast.h and resolve every name once.

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>

#include "runtime/store/bind.h"
#include "runtime/store/filter_ast.h"
#include "runtime/text.h"

namespace rt {

namespace {

// AND, OR and NOT have no kind of their own: they are Name tokens that the grammar recognizes by
// spelling. End closes each token list and stands for the end of the text in error messages.
enum class Tok { Number, Text, Name, Symbol, End };

// `spelling` is a view into the filter text, so a token is valid only while that text is. For a
// Text token it includes the quotes, while `value` holds the text without them.
struct Token {
    Tok kind;
    std::size_t offset;     // bytes from the start of the text
    std::string_view spelling;
    FilterValue value;      // Number, Text
};

bool isDigit(char c) { return c >= '0' && c <= '9'; }

class Parser {
public:
    // The whole text is tokenized before any parsing, so a bad character near the end is reported
    // ahead of a grammar error near the start. `tokens_` does not grow afterwards, which keeps the
    // Token references held by the grammar methods valid.
    Parser(std::string_view text, const FilterNames* names) : text_(text), names_(names) {
        tokenize();
    }

    FilterNode parse() {
        if (tokens_.front().kind == Tok::End) fail("Empty filter expression", tokens_.front());
        FilterNode root = parseOr();
        // parseOr stops at the first token it cannot use. Without this test "a = 1 b" would
        // compile as "a = 1" and the rest would be dropped silently.
        if (peek().kind != Tok::End) fail("Unexpected \"" + std::string(peek().spelling) + "\"", peek());
        return root;
    }

private:
    [[noreturn]] void fail(const std::string& message, std::size_t offset, std::string_view token) const {
        // Offsets are in bytes, but the error gives a character position counted from 1, so the
        // characters before the token are counted and one is added.
        throw FilterError(message, charCount(text_.substr(0, offset)) + 1, std::string(token));
    }
    [[noreturn]] void fail(const std::string& message, const Token& t) const {
        fail(message, t.offset, t.spelling);
    }

    // ---- tokens ----------------------------------------------------------

    void tokenize() {
        std::size_t i = 0;
        while (true) {
            while (i < text_.size() && (text_[i] == ' ' || text_[i] == '\t' || text_[i] == '\r' || text_[i] == '\n')) ++i;
            if (i == text_.size()) break;
            std::size_t start = i;
            char c = text_[i];
            // A number starts with a digit, or with a point that a digit follows: "5", "5." and
            // ".5" are all one token. A sign is never part of it; unary minus and plus handle
            // that.
            if (isDigit(c) || (c == '.' && i + 1 < text_.size() && isDigit(text_[i + 1]))) {
                while (i < text_.size() && isDigit(text_[i])) ++i;
                if (i < text_.size() && text_[i] == '.') ++i;
                while (i < text_.size() && isDigit(text_[i])) ++i;
                std::string_view spelling = text_.substr(start, i - start);
                Decimal number;
                if (!Decimal::tryFromText(spelling, number)) fail("Number too large", start, spelling);
                add(Tok::Number, start, i, FilterValue(number));
            } else if (c == '\'' || c == '"') {
                std::string body;
                ++i;
                while (true) {
                    if (i == text_.size()) fail("Text not closed", start, text_.substr(start));
                    if (text_[i] == c) {
                        // A doubled quote inside a text stands for one quote of the same kind, so
                        // 'it''s' gives it's. The other kind of quote needs no doubling.
                        if (i + 1 < text_.size() && text_[i + 1] == c) {
                            body += c;
                            i += 2;
                            continue;
                        }
                        ++i;
                        break;
                    }
                    body += text_[i++];
                }
                add(Tok::Text, start, i, FilterValue(std::move(body)));
            } else if (isNameStart(c)) {
                while (i < text_.size() && isNameChar(text_[i])) ++i;
                add(Tok::Name, start, i);
            } else {
                // Only these pairs become one token, and only when written without a space
                // between. "~=" is not among them: it stays two tokens, so "~=", "~ =" and "NOT ="
                // all reach comparisonOperator in the same form.
                static constexpr std::array<std::string_view, 3> pairs = {"<>", "<=", ">="};
                std::size_t len = 1;
                for (std::string_view p : pairs)
                    if (text_.substr(i, 2) == p) len = 2;
                if (len == 1 && std::string_view("=<>~&+-*/(),").find(c) == std::string_view::npos)
                    fail("Unexpected character \"" + std::string(cutChars(text_.substr(i), 1)) + "\"", i,
                         cutChars(text_.substr(i), 1));
                i += len;
                add(Tok::Symbol, start, i);
            }
        }
        // peek, next and parse rely on this last token: it keeps the list from being empty and
        // gives them a place to stop.
        add(Tok::End, text_.size(), text_.size());
    }

    void add(Tok kind, std::size_t from, std::size_t to, FilterValue value = {}) {
        tokens_.push_back(Token{kind, from, text_.substr(from, to - from), std::move(value)});
    }

    // Looking past the end gives the End token, so callers may look ahead without checking how
    // many tokens are left.
    const Token& peek(std::size_t ahead = 0) const {
        return tokens_[std::min(pos_ + ahead, tokens_.size() - 1)];
    }
    // Does not move past End, so a text that breaks off, such as "1 +", is reported as a missing
    // value at its end.
    const Token& next() { return tokens_[pos_ < tokens_.size() - 1 ? pos_++ : pos_]; }

    bool isSymbol(const Token& t, std::string_view s) const { return t.kind == Tok::Symbol && t.spelling == s; }
    bool isWord(const Token& t, std::string_view w) const {
        return t.kind == Tok::Name && upperName(t.spelling) == w;
    }
    // Consumes the token only on a match. Moving on is then always in range, since a symbol has at
    // least the End token after it.
    bool accept(std::string_view symbol) {
        if (!isSymbol(peek(), symbol)) return false;
        ++pos_;
        return true;
    }
    void expect(std::string_view symbol) {
        if (accept(symbol)) return;
        const Token& t = peek();
        fail("Expected \"" + std::string(symbol) + "\" but found " + describe(t), t);
    }
    std::string describe(const Token& t) const {
        return t.kind == Tok::End ? std::string("the end of the text") : "\"" + std::string(t.spelling) + "\"";
    }

    // A node over `args`, refused past the depth bound.
    FilterNode node(FilterOp op, std::vector<FilterNode> args, const Token& at) const {
        FilterNode n;
        n.op = op;
        // The depth is one more than that of the deepest operand and must be taken before `args`
        // is moved from. Leaves have depth 0, so "a = 1" has depth 1.
        for (const FilterNode& a : args) n.depth = std::max(n.depth, a.depth + 1);
        n.args = std::move(args);
        if (n.depth > kMaxFilterDepth) tooDeep(at);
        return n;
    }

    // `left op right`: the right operand joins left's row when left is
    // already a row of op, so a long row costs one node and no copying.
    void chain(FilterNode& left, FilterOp op, FilterNode right, const Token& at) const {
        // For "a OR b OR c", `left` is first the leaf a, gets wrapped as a row holding a, and
        // takes b; the next call finds an Or row and only appends c. A left side in parentheses
        // joins in the same way, which keeps the left-to-right meaning.
        if (left.op != op) {
            std::vector<FilterNode> args;
            args.push_back(std::move(left));
            left = node(op, std::move(args), at);
        }
        // Read before `right` is moved from. Only the new operand can raise the depth of an
        // existing row.
        left.depth = std::max(left.depth, right.depth + 1);
        left.args.push_back(std::move(right));
        // Depth can grow here without any nesting: in "a * b / c * d" each change of operator
        // wraps the row so far, giving three levels. The Nesting count does not see this, and
        // evaluateNode recurses over it, so the bound is tested here too.
        if (left.depth > kMaxFilterDepth) tooDeep(at);
    }

    [[noreturn]] void tooDeep(const Token& at) const {
        fail("Expression nested more than " + std::to_string(kMaxFilterDepth) + " levels deep", at);
    }

    // Held while a nested part is parsed: parentheses, NOT, unary minus and
    // calls nest, and the parser refuses a text before its recursion could
    // exhaust the stack.
    class Nesting {
    public:
        // Counts open nested parts, not tree levels: parentheses add no node but still cost
        // recursion. If this throws, the destructor does not run and the count stays raised, which
        // has no effect because the error ends the parse.
        Nesting(Parser& p, const Token& at) : p_(p) {
            if (++p_.nesting_ > kMaxFilterDepth) p_.tooDeep(at);
        }
        ~Nesting() { --p_.nesting_; }
        Nesting(const Nesting&) = delete;
        Nesting& operator=(const Nesting&) = delete;

    private:
        Parser& p_;
    };

    // ---- grammar, loosest first -------------------------------------------

    FilterNode parseOr() {
        // Each grammar method parses the next tighter level first and then gathers a row of its
        // own operators. AND therefore binds tighter than OR: "a OR b AND c" is a OR (b AND c).
        FilterNode left = parseAnd();
        while (isWord(peek(), "OR")) {
            const Token& at = next();
            chain(left, FilterOp::Or, parseAnd(), at);
        }
        return left;
    }

    FilterNode parseAnd() {
        FilterNode left = parseNot();
        while (isWord(peek(), "AND")) {
            const Token& at = next();
            chain(left, FilterOp::And, parseNot(), at);
        }
        return left;
    }

    FilterNode parseNot() {
        // A NOT directly before "=" belongs to the comparison "NOT =" and is left alone here.
        // Otherwise NOT covers a whole comparison: "NOT a = b" is NOT (a = b).
        if ((isWord(peek(), "NOT") || isSymbol(peek(), "~")) && !isSymbol(peek(1), "=")) {
            const Token& at = next();
            Nesting nest(*this, at);
            return node(FilterOp::Not, one(parseNot()), at);
        }
        return parseComparison();
    }

    // Moves the operand into the list; a braced initializer list would copy the node and the whole
    // tree below it.
    static std::vector<FilterNode> one(FilterNode n) {
        std::vector<FilterNode> args;
        args.push_back(std::move(n));
        return args;
    }

    // The comparison operator at the current token, consumed; false if none.
    bool comparisonOperator(FilterOp& op) {
        const Token& t = peek();
        // Both tokens are tested before either is consumed, so a NOT or "~" without "=" after it
        // stays in place and is reported by the caller's caller as unexpected.
        if ((isWord(t, "NOT") || isSymbol(t, "~")) && isSymbol(peek(1), "=")) {
            pos_ += 2;
            op = FilterOp::NotEqual;
            return true;
        }
        static constexpr std::pair<std::string_view, FilterOp> ops[] = {
            {"=", FilterOp::Equal},      {"<>", FilterOp::NotEqual},  {"<", FilterOp::Less},
            {">", FilterOp::Greater},    {"<=", FilterOp::LessEqual}, {">=", FilterOp::GreaterEqual}};
        // The order of the table does not matter: "<=" is already one token and whole spellings
        // are compared, so "<" cannot match its first half.
        for (const auto& [spelling, o] : ops)
            if (isSymbol(t, spelling)) {
                ++pos_;
                op = o;
                return true;
            }
        return false;
    }

    FilterNode parseComparison() {
        FilterNode left = parseConcat();
        FilterOp op;
        while (true) {
            // Taken before the operator is consumed, so that a depth error points at the operator.
            // `op` has a value only once comparisonOperator has returned true.
            const Token& at = peek();
            if (!comparisonOperator(op)) return left;
            chain(left, op, parseConcat(), at);
        }
    }

    FilterNode parseConcat() {
        FilterNode left = parseSum();
        // "&" binds looser than "+" and tighter than the comparisons: "a & 1 + 2 = b" is (a & (1 +
        // 2)) = b.
        while (isSymbol(peek(), "&")) {
            const Token& at = next();
            chain(left, FilterOp::Concat, parseSum(), at);
        }
        return left;
    }

    FilterNode parseSum() {
        FilterNode left = parseProduct();
        while (isSymbol(peek(), "+") || isSymbol(peek(), "-")) {
            // a - b is a + (-b), exactly: a row of sums and differences is one node.
            const Token& at = next();
            // The operand is parsed before it is negated, so the minus covers a whole product: "a
            // - b * c" is a plus the negated b * c.
            FilterNode right = parseProduct();
            if (at.spelling == "-") right = node(FilterOp::Negate, one(std::move(right)), at);
            chain(left, FilterOp::Add, std::move(right), at);
        }
        return left;
    }

    FilterNode parseProduct() {
        FilterNode left = parseUnary();
        while (isSymbol(peek(), "*") || isSymbol(peek(), "/")) {
            const Token& at = next();
            chain(left, at.spelling == "*" ? FilterOp::Multiply : FilterOp::Divide, parseUnary(), at);
        }
        return left;
    }

    FilterNode parseUnary() {
        // A leading plus changes nothing and is dropped in a loop, so a run of them adds neither
        // nodes nor nesting.
        while (accept("+")) {
        }
        if (isSymbol(peek(), "-")) {
            const Token& at = next();
            Nesting nest(*this, at);
            // The minus takes only the next unary operand, so "-a * b" is (-a) * b.
            return node(FilterOp::Negate, one(parseUnary()), at);
        }
        return parsePrimary();
    }

    FilterNode parsePrimary() {
        const Token& t = next();
        switch (t.kind) {
            case Tok::Number:
            case Tok::Text: {
                FilterNode n;
                n.value = t.value;
                return n;
            }
            case Tok::Name:
                // Without this test a misplaced keyword, as in "a = AND", would be reported as an
                // unknown name.
                if (isFilterKeyword(t.spelling)) break;
                // A name followed by "(" is always a call, even if the caller knows a field of
                // that name. Without the parenthesis a function's name is looked up like any
                // other.
                if (isSymbol(peek(), "(")) return parseCall(t);
                return resolve(t);
            case Tok::Symbol:
                if (t.spelling == "(") {
                    // Parentheses leave no node behind; the tree's shape alone carries the
                    // grouping.
                    Nesting nest(*this, t);
                    FilterNode inner = parseOr();
                    expect(")");
                    return inner;
                }
                break;
            case Tok::End:
                break;
        }
        fail("Expected a value but found " + describe(t), t);
    }

    FilterNode parseCall(const Token& name) {
        struct Function {
            std::string_view name;
            FilterOp op;
            // The evaluator indexes operands by these counts without checking, so a change here
            // must be matched there. INLIST needs the value and at least one item, with no upper
            // limit.
            std::size_t least, most;
        };
        static constexpr Function functions[] = {
            {"UPPER", FilterOp::Upper, 1, 1},      {"CLIP", FilterOp::Clip, 1, 1},
            {"SUB", FilterOp::Sub, 3, 3},          {"INLIST", FilterOp::Inlist, 2, SIZE_MAX},
            {"INSTRING", FilterOp::Instring, 2, 4}, {"INT", FilterOp::Int, 1, 1},
            {"ABS", FilterOp::Abs, 1, 1}};
        std::string upper = upperName(name.spelling);
        const Function* f = nullptr;
        for (const Function& candidate : functions)
            if (candidate.name == upper) f = &candidate;
        if (!f) fail("Unknown function \"" + std::string(name.spelling) + "\"", name);
        expect("(");
        Nesting nest(*this, name);
        std::vector<FilterNode> args;
        // An empty list is let through here and refused by the count below, so "UPPER()" is
        // reported as a wrong number of arguments.
        if (!isSymbol(peek(), ")")) {
            do args.push_back(parseOr());
            while (accept(","));
        }
        expect(")");
        if (args.size() < f->least || args.size() > f->most)
            fail("Wrong number of arguments to " + upper, name);
        return node(f->op, std::move(args), name);
    }

    // The caller's names first, then the binds of this thread.
    FilterNode resolve(const Token& t) {
        FilterNode n;
        n.op = FilterOp::Name;
        n.name = upperName(t.spelling);
        // The name is looked up in upper case, so names match regardless of case. `names_` may be
        // null, which leaves only the binds.
        if (names_) n.field = names_->find(n.name);
        // For a bind only its existence is recorded, not its reader: evaluation finds it again by
        // name. A field of the caller hides a bind of the same name.
        n.bound = !n.field && findBind(n.name);
        if (!n.bound && !n.field) fail("Unknown name \"" + std::string(t.spelling) + "\"", t);
        return n;
    }

    std::string_view text_;
    const FilterNames* names_;
    std::vector<Token> tokens_;
    std::size_t pos_ = 0;
    unsigned nesting_ = 0;
};

}  // namespace

bool isFilterKeyword(std::string_view word) {
    std::string w = upperName(word);
    return w == "AND" || w == "OR" || w == "NOT";
}

// Changes only the ASCII letters, independent of the locale, which matches the letters isNameStart
// admits. The length stays the same.
std::string upperName(std::string_view name) {
    std::string out(name);
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
    return out;
}

// The parser holds only a view of `text` and is gone after the first statement. The Filter gets
// its own copy of the text, and the tree is const from here on, since it is held through a shared
// pointer.
Filter Filter::compile(std::string_view text, const FilterNames* names) {
    FilterNode root = Parser(text, names).parse();
    return Filter(std::string(text), std::make_shared<const FilterNode>(std::move(root)));
}

}  // namespace rt
