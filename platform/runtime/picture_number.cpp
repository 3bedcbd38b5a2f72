// Number pictures: laying out digits, and reading typed amounts back.

#include <charconv>

#include "runtime/picture.h"
#include "runtime/picture_parts.h"

namespace rt {

namespace {

// Lays numbers out under a number picture and reads typed amounts back. Both formatNumber
// overloads reduce the value to a sign, whole digits and exactly D place digits, and layout fits
// these into the field. Reading goes the other way: peel strips the decoration, wholeDigits checks
// the grouping, and the bare digits are rebuilt as plain text for Decimal. Both directions measure
// with numberChars, so an amount is refused when typed if the picture could not show it.
constexpr std::string_view kZeros = "0000000000000000000000000000000000000000";
// formatNumber cuts the D zeros of a whole number from this string; were it shorter than the
// largest D, places would be missing.
static_assert(kZeros.size() == Decimal::kMaxScale);

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool allZeros(std::string_view s) { return s.find_first_not_of('0') == std::string_view::npos; }

// Gives an empty view when all digits are zeros. Callers use that to recognise a zero whole part
// and put in the single "0" themselves.
std::string_view withoutLeadingZeros(std::string_view digits) {
    std::size_t first = digits.find_first_not_of('0');
    return first == std::string_view::npos ? std::string_view() : digits.substr(first);
}

char separator(const Picture& p) {
    switch (p.grouping()) {
        case Picture::Grouping::Commas: return ',';
        case Picture::Grouping::Blanks: return ' ';
        case Picture::Grouping::None: break;
    }
    return 0;
}

// wholeDigits must be at least 1, since the subtraction is unsigned. 3 digits need no separator, 4
// to 6 need one, 7 need two.
int separators(const Picture& p, std::size_t wholeDigits) {
    return separator(p) ? int(wholeDigits - 1) / 3 : 0;
}

// Characters of the W field a number takes: sign, "$", digits, separators,
// point and places. wholeDigits is at least 1 ("0.50").
int numberChars(const Picture& p, bool negative, std::size_t wholeDigits) {
    // For -1234.50 under "n$10.2": 1 for the sign, 1 for "$", 4 digits, 1 comma and 3 for the
    // point and places make 10, which just fits.
    return int(negative) + int(p.currency()) + int(wholeDigits) + separators(p, wholeDigits) +
           (p.places() ? p.places() + 1 : 0);
}

// The value given as a sign, its whole digits and exactly D place digits.
std::string layout(const Picture& p, bool negative, std::string_view whole, std::string_view frac) {
    whole = withoutLeadingZeros(whole);
    // Tests the digits already rounded to D places, so -0.004 with two places counts as zero. The
    // sign is dropped before the width is measured, so that it takes up no room.
    if (whole.empty() && allZeros(frac)) {
        if (p.blankWhenZero()) return picture::filled(p, ' ');
        negative = false;
    }
    if (whole.empty()) whole = "0";
    int used = numberChars(p, negative, whole.size());
    // This check is what keeps the writing below inside the result: the pointer moves back by at
    // most W plus the literals.
    if (used > p.numberWidth()) return picture::filled(p, '#');

    // Written from the right into a result that starts as blanks.
    const std::string& prefix = p.prefix();
    const std::string& suffix = p.suffix();
    std::string out(p.numberWidth() + prefix.size() + suffix.size(), ' ');
    char* at = out.data() + out.size() - suffix.size();
    if (!suffix.empty()) suffix.copy(at, suffix.size());
    if (p.places()) {
        // frac must hold exactly D digits, because the width was measured from D and not from its
        // length.
        for (std::size_t i = frac.size(); i-- > 0;) *--at = frac[i];
        *--at = '.';
    }
    char sep = separator(p);
    // n counts the digits already written, so a separator goes in before the 4th, 7th and so on
    // from the right, and none ends up ahead of the first digit.
    for (std::size_t i = whole.size(), n = 0; i-- > 0; ++n) {
        if (sep && n && n % 3 == 0) *--at = sep;
        *--at = whole[i];
    }
    // Going from right to left, "$" is written first, then the prefix, then the minus. -5 under
    // "n~A~$6" gives "   -A$5".
    if (p.currency()) *--at = '$';
    if (!prefix.empty()) {
        at -= prefix.size();
        prefix.copy(at, prefix.size());
    }
    if (negative) *--at = '-';
    return out;
}

[[noreturn]] void refuse(std::string_view typed, const std::string& why) {
    throw DeformatError("\"" + std::string(typed) + "\" " + why);
}

// Takes the sign, parentheses, "$" and the picture's literals (without their
// blanks) off both ends of the typed text, each at most once; leaves the bare
// number. The literals are the picture's own and are matched first, so a
// literal "-" or "( )" never reads as a sign.
std::string_view peel(std::string_view s, const Picture& p, bool& negative) {
    // Trimmed so that the literals match however many blanks were typed around them. A literal of
    // blanks alone becomes empty and is never looked for.
    const std::string_view prefix = picture::trimmed(p.prefix()), suffix = picture::trimmed(p.suffix());
    bool sign = false, open = false, close = false, dollar = false, tookPrefix = false, tookSuffix = false;
    // Each turn removes one item and trims again, so the order of the decoration hardly matters.
    // "($5.00)" loses "(", then ")", then "$", and leaves "5.00". A second sign stays in the text
    // and fails later as a non-digit.
    for (bool more = true; more;) {
        s = picture::trimmed(s);
        if (s.empty()) break;
        more = true;
        if (!tookPrefix && !prefix.empty() && s.starts_with(prefix)) {
            tookPrefix = true;
            s.remove_prefix(prefix.size());
        } else if (!tookSuffix && !suffix.empty() && s.ends_with(suffix)) {
            tookSuffix = true;
            s.remove_suffix(suffix.size());
        } else if (!sign && (s.front() == '-' || s.front() == '+')) {
            sign = true;
            negative = s.front() == '-';
            s.remove_prefix(1);
        } else if (!sign && (s.back() == '-' || s.back() == '+')) {
            sign = true;
            negative = s.back() == '-';
            s.remove_suffix(1);
        } else if (!open && s.front() == '(') {
            open = true;
            s.remove_prefix(1);
        } else if (!close && s.back() == ')') {
            close = true;
            s.remove_suffix(1);
        } else if (!dollar && s.front() == '$') {
            dollar = true;
            s.remove_prefix(1);
        } else {
            more = false;
        }
    }
    // Unpaired parentheses, or parentheses together with a sign, give an empty number, which
    // deformatNumber refuses.
    if (open != close || (open && sign)) return {};
    if (open) negative = true;
    return s;
}

// The digits of a whole part, its thousands separators (all "," or all
// blanks, in groups of three) checked and removed.
bool wholeDigits(std::string_view s, std::string& digits) {
    char sep = 0;
    std::size_t group = 0;
    for (char c : s) {
        if (isDigit(c)) {
            digits += c;
            ++group;
            continue;
        }
        // The first group may have one to three digits and each later one exactly three; the last
        // group is checked after the loop. "1,234" passes, "12,34" and "1 234,567" do not. Empty
        // text passes with no digits, so that ".5" can be read.
        bool firstGroup = sep == 0;
        if ((c != ',' && c != ' ') || (sep && c != sep) || group == 0 ||
            (firstGroup ? group > 3 : group != 3))
            return false;
        sep = c;
        group = 0;
    }
    return sep == 0 || group == 3;
}

}  // namespace

namespace picture {

std::string formatNumber(long long value, const Picture& p) {
    // Negated as unsigned, because the magnitude of the lowest long long does not fit a long long.
    unsigned long long magnitude = value < 0 ? 0ULL - (unsigned long long)value : value;
    char digits[24];
    auto end = std::to_chars(digits, digits + sizeof digits, magnitude).ptr;
    return layout(p, value < 0, std::string_view(digits, end - digits), kZeros.substr(0, p.places()));
}

std::string formatNumber(const Decimal& value, const Picture& p) {
    std::string text;
    try {
        text = value.toText(p.places());
    } catch (const DecimalError&) {
        return picture::filled(p, '#');  // rounding it needs more bits than a Decimal has
    }
    std::string_view s = text;
    bool negative = s.front() == '-';
    if (negative) s.remove_prefix(1);
    std::size_t point = s.find('.');
    if (point == std::string_view::npos) return layout(p, negative, s, {});
    return layout(p, negative, s.substr(0, point), s.substr(point + 1));
}

}  // namespace picture

Decimal deformatNumber(std::string_view typed, const Picture& p) {
    if (p.kind() != Picture::Kind::Number) throw PictureError("Not a number picture");
    typed = picture::trimmed(typed);
    if (typed.empty()) return Decimal::fromUnits(0, p.places());

    bool negative = false;
    std::string_view number = peel(typed, p, negative);
    std::size_t point = number.find('.');
    std::string_view frac = point == std::string_view::npos ? std::string_view() : number.substr(point + 1);
    std::string digits;
    bool fracDigits = frac.find_first_not_of("0123456789") == std::string_view::npos;
    // "5." and ".5" are numbers, but a point alone or nothing at all is not.
    if (!wholeDigits(number.substr(0, point), digits) || !fracDigits || (digits.empty() && frac.empty()))
        refuse(typed, "is not a number");

    // Surplus places are dropped only when they are zeros. With two places "1.500" reads as 1.50
    // and "1.505" is refused rather than rounded.
    if (frac.size() > std::size_t(p.places())) {
        if (!allZeros(frac.substr(p.places())))
            refuse(typed, p.places() ? "has more than " + std::to_string(p.places()) + " decimal places"
                                     : "is not a whole number");
        frac = frac.substr(0, p.places());
    }
    std::string_view whole = withoutLeadingZeros(digits);
    // Zero loses its sign before the width is measured, just as in layout, so "-0" needs no room
    // for a minus.
    negative = negative && !(whole.empty() && allZeros(frac));
    // Thousands separators count even if they were not typed: "1000" under n4 would be shown as
    // "1,000", five characters, and is refused.
    if (numberChars(p, negative, whole.empty() ? 1 : whole.size()) > p.numberWidth())
        refuse(typed, "is too large for this field");

    std::string plain = negative ? "-" : "";
    plain += whole.empty() ? std::string_view("0") : whole;
    // Filled up to exactly D places, so "1.5" with two places is passed on as "1.50".
    if (p.places()) {
        plain += '.';
        plain += frac;
        plain.append(p.places() - frac.size(), '0');
    }
    try {
        return Decimal::fromText(plain);
    } catch (const DecimalError&) {
        refuse(typed, "is too large for this field");  // wider fields than a Decimal's digits
    }
}

}  // namespace rt
