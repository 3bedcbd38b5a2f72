// Parsing pictures, text pictures, and choosing the formatter by kind.

#include "runtime/picture.h"

#include <climits>
#include <cmath>

#include "runtime/picture_parts.h"
#include "runtime/text.h"

namespace rt {

namespace {

// Turns a picture text into a Picture and sends a value to the formatter for the picture's kind.
// The parser eats the text from the front: an optional "@" and literal, then a kind letter that
// selects the method filling in the fields and the total width; any mistake throws PictureError.
// The format overloads switch on that kind, passing number, date and time pictures on to the
// picture namespace and handling text pictures here. A value that cannot be shown becomes '#'s
// over the whole width, while a value of the wrong type for the picture throws.
constexpr int kMaxWidth = 255;

char lower(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// A number shown under a text picture: its plain text, '#'s when too long.
std::string numberAsText(const std::string& text, const Picture& p) {
    if ((int)text.size() > p.width()) return picture::filled(p, '#');
    // The check above keeps this subtraction from going below zero. "-12.5" under s8 gets three
    // blanks behind it.
    return text + std::string(p.width() - text.size(), ' ');
}

}  // namespace

// Reads one picture text from left to right.
class PictureParser {
public:
    // Both views point at the caller's characters, which must outlive the parser. rest_ shrinks as
    // parts are read; text_ stays whole so that errors can quote the full picture.
    explicit PictureParser(std::string_view text) : text_(text), rest_(text) {}

    Picture run() {
        take('@');
        Picture p;
        std::string prefix;
        // A literal may stand before the kind letter, so it is read before the kind is known and
        // handed to numberPicture, the one kind that accepts it.
        if (atLiteral()) prefix = literal();
        if (rest_.empty()) fail("it is empty");
        char letter = lower(rest_.front());
        rest_.remove_prefix(1);
        if (letter != 'n' && !prefix.empty()) fail("only number pictures take a ~literal~");
        switch (letter) {
            case 's': textPicture(p); break;
            case 'n': numberPicture(p, std::move(prefix)); break;
            case 'd': datePicture(p); break;
            case 't': timePicture(p); break;
            default: fail("unknown kind of picture");
        }
        return p;
    }

private:
    [[noreturn]] void fail(const char* why) const {
        throw PictureError("Picture \"" + std::string(text_) + "\" is not valid: " + why);
    }

    // Folds only the input, so c must be given in lower case. When the character does not match,
    // nothing is consumed and the caller can try the next possibility.
    bool take(char c) {
        if (rest_.empty() || lower(rest_.front()) != c) return false;
        rest_.remove_prefix(1);
        return true;
    }

    bool atLiteral() const { return !rest_.empty() && rest_.front() == '~'; }

    // Call only when atLiteral() holds, since the first character is skipped unchecked. For "~%~"
    // the closing mark is at 2, the text is the one character between, and three characters are
    // consumed. A literal cannot contain '~' itself.
    std::string literal() {
        std::size_t close = rest_.find('~', 1);
        if (close == std::string_view::npos) fail("a ~literal~ is not closed");
        if (close == 1) fail("a ~literal~ is empty");
        std::string text(rest_.substr(1, close - 1));
        rest_.remove_prefix(close + 1);
        return text;
    }

    int number(int lo, int hi, const char* what) {
        if (rest_.empty() || !isDigit(rest_.front())) fail(what);
        int n = 0;
        while (!rest_.empty() && isDigit(rest_.front())) {
            n = n * 10 + (rest_.front() - '0');
            // Checked after each digit rather than at the end, so a long run of digits cannot
            // overflow n: with hi at 255 it never gets past 2559.
            if (n > hi) fail(what);
            rest_.remove_prefix(1);
        }
        if (n < lo) fail(what);
        return n;
    }

    void end() const {
        if (!rest_.empty()) fail("unexpected characters at the end");
    }

    void textPicture(Picture& p) {
        p.kind_ = Picture::Kind::Text;
        p.width_ = number(1, kMaxWidth, "the width must be 1 to 255");
        end();
    }

    // The flags and the literal before the width may come in any order, each at most once. A
    // prefix already read before the "n" counts as that one literal.
    void numberPicture(Picture& p, std::string prefix) {
        p.kind_ = Picture::Kind::Number;
        bool minus = false, noGrouping = false;
        for (;;) {
            if (take('$')) {
                if (p.currency_) fail("\"$\" is given twice");
                p.currency_ = true;
            } else if (take('-')) {
                // The flag only serves to catch a repeated "-"; nothing about it is stored in the
                // Picture.
                if (minus) fail("\"-\" is given twice");
                minus = true;
            } else if (take('_')) {
                if (noGrouping) fail("\"_\" is given twice");
                noGrouping = true;
            } else if (atLiteral()) {
                if (!prefix.empty()) fail("two ~literals~ stand before the width");
                prefix = literal();
            } else {
                break;
            }
        }
        p.numberWidth_ = number(1, kMaxWidth, "the width must be 1 to 255");
        if (take('_')) {
            if (noGrouping) fail("\"_\" stands both before and after the width");
            p.grouping_ = Picture::Grouping::Blanks;
        } else if (noGrouping) {
            p.grouping_ = Picture::Grouping::None;
        }
        // Once the point is taken, at least one digit must follow, so "n7." is refused. Without a
        // point the places stay 0.
        if (take('.')) p.places_ = number(0, Decimal::kMaxScale, "the places must be 0 to 40");
        std::string suffix;
        while (!rest_.empty()) {
            if (atLiteral()) {
                if (!suffix.empty()) fail("two ~literals~ follow the width");
                suffix = literal();
            } else if (take('b')) {
                if (p.blankWhenZero_) fail("\"b\" is given twice");
                p.blankWhenZero_ = true;
            } else {
                fail("unexpected characters after the width");
            }
        }
        // Measured in characters with charCount, and before the moves below empty the strings.
        // "n7.2~%~" gives 7 + 1 = 8. Only W is limited to 255, so the total can be larger.
        p.width_ = p.numberWidth_ + int(charCount(prefix) + charCount(suffix));
        p.prefix_ = std::move(prefix);
        p.suffix_ = std::move(suffix);
    }

    void datePicture(Picture& p) {
        p.kind_ = Picture::Kind::Date;
        // The "0" has to be taken before the number, because number() would swallow it: "d01" and
        // "d1" both yield 1 and differ only in this flag.
        p.leadingZeros_ = take('0');
        int n = number(1, 99, "unknown date picture");
        switch (n) {
            case 1: p.dateForm_ = Picture::DateForm::ShortYear; break;
            case 2:
            case 17: p.dateForm_ = Picture::DateForm::LongYear; break;
            case 8: p.dateForm_ = Picture::DateForm::MonthName; break;
            default: fail("unknown date picture");
        }
        // Indexed by the DateForm value, so the entries must stay in the order of that enum.
        constexpr int kWidths[] = {8, 10, 11};  // "12/31/99", "12/31/9999", "31 Dec 9999"
        p.width_ = kWidths[int(p.dateForm_)];
        // Tests the number and not the form, because d17 shares LongYear with d2 yet takes no
        // leading 0.
        if (p.leadingZeros_ && n != 1 && n != 2) fail("only d01 and d02 take a leading 0");
        p.blankWhenZero_ = take('b');
        end();
    }

    void timePicture(Picture& p) {
        p.kind_ = Picture::Kind::Time;
        if (number(3, 3, "unknown time picture") != 3) fail("unknown time picture");
        p.width_ = 8;
        p.blankWhenZero_ = take('b');
        end();
    }

    std::string_view text_;
    std::string_view rest_;
};

Picture Picture::parse(std::string_view text) { return PictureParser(text).run(); }

std::string format(long long value, const Picture& p) {
    switch (p.kind()) {
        case Picture::Kind::Number: return picture::formatNumber(value, p);
        case Picture::Kind::Date: return picture::formatDate(value, p);
        case Picture::Kind::Time: return picture::formatTime(value, p);
        case Picture::Kind::Text: break;
    }
    return numberAsText(std::to_string(value), p);
}

std::string format(const Decimal& value, const Picture& p) {
    switch (p.kind()) {
        case Picture::Kind::Number: return picture::formatNumber(value, p);
        case Picture::Kind::Text: return numberAsText(value.toText(), p);
        case Picture::Kind::Date:
        // A value with more than 18 whole digits is replaced by LLONG_MAX before toInt() is tried.
        // That lies beyond the last date and the last time, so the result is '#'s.
        case Picture::Kind::Time: break;
    }
    // Dates and times are whole numbers; a value past 18 digits is no date.
    return format(value.integerDigits() > 18 ? LLONG_MAX : value.toInt(), p);
}

std::string format(double value, const Picture& p) {
    switch (p.kind()) {
        case Picture::Kind::Number:
            if (!std::isfinite(value)) return picture::filled(p, '#');
            // Converting or rounding a finite but huge REAL can still exceed what a Decimal holds;
            // that shows as '#'s instead of reaching the caller as an exception.
            try {
                return picture::formatNumber(Decimal::fromDouble(value, p.places()), p);
            } catch (const DecimalError&) {
                return picture::filled(p, '#');
            }
        case Picture::Kind::Text: throw PictureError("A REAL value cannot be shown with a text picture");
        case Picture::Kind::Date:
        case Picture::Kind::Time: break;
    }
    // Written as a negated "less than" so that NaN, for which every comparison is false, is caught
    // too. The cast below is defined only for values that fit a long long; it drops the fraction,
    // so 0.75 becomes 0 and shows as blanks.
    if (!(std::fabs(value) < 1e18)) return picture::filled(p, '#');
    return format(static_cast<long long>(value), p);
}

std::string format(std::string_view value, const Picture& p) {
    std::string out;
    appendFormat(out, value, p);
    return out;
}

void appendFormat(std::string& out, std::string_view value, const Picture& p) {
    if (p.kind() != Picture::Kind::Text)
        throw PictureError("A text value needs a text picture");
    // Cuts by characters, not bytes, so the blanks are counted with charCount while the reserve
    // below needs the size in bytes. value must not point into out, whose buffer the reserve may
    // move.
    const std::string_view shown = cutChars(value, p.width());
    const std::size_t blanks = p.width() - charCount(shown);
    // Made at its whole length at once rather than grown by the blanks.
    out.reserve(out.size() + shown.size() + blanks);
    out.append(shown).append(blanks, ' ');
}

namespace picture {

// Strips blanks only, not tabs or line ends. The result is a view into s and lives no longer than
// its characters; text of nothing but blanks gives an empty view.
std::string_view trimmed(std::string_view s) noexcept {
    std::size_t b = s.find_first_not_of(' ');
    if (b == std::string_view::npos) return {};
    return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

}  // namespace picture

}  // namespace rt
