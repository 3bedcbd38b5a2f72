// Values of filter expressions and the loose typing rules between them.

#include <string>

#include "runtime/store/filter_ast.h"

namespace rt {

namespace {

std::string_view clipped(std::string_view s) {
    std::size_t end = s.find_last_not_of(' ');
    return end == std::string_view::npos ? std::string_view() : s.substr(0, end + 1);
}

int compareNumbers(const Decimal& x, const Decimal& y) { return x < y ? -1 : (x == y ? 0 : 1); }

}  // namespace

bool readFilterNumber(std::string_view text, Decimal& out) {
    if (clipped(text).empty()) {
        out = Decimal();
        return true;
    }
    return Decimal::tryFromText(text, out);
}

Decimal FilterValue::number() const {
    if (!isText_) return number_;
    Decimal d;
    return readFilterNumber(text_, d) ? d : Decimal();
}

std::string FilterValue::text() const {
    if (isText_) return text_;
    if (number_.isZero()) return "0";
    std::string t = number_.toText();
    if (t.find('.') != std::string::npos) {
        t.erase(t.find_last_not_of('0') + 1);
        if (t.back() == '.') t.pop_back();
    }
    return t;
}

bool FilterValue::truth() const { return isText_ ? !clipped(text_).empty() : !number_.isZero(); }

int compareFilterValues(const FilterValue& a, const FilterValue& b) {
    if (!a.isText_ && !b.isText_) return compareNumbers(a.number_, b.number_);
    if (a.isText_ && b.isText_) {
        int c = clipped(a.text_).compare(clipped(b.text_));
        return (c > 0) - (c < 0);
    }
    const FilterValue& text = a.isText_ ? a : b;
    const FilterValue& number = a.isText_ ? b : a;
    Decimal n;
    if (readFilterNumber(text.text_, n))
        return a.isText_ ? compareNumbers(n, number.number_) : compareNumbers(number.number_, n);
    int c = clipped(a.text()).compare(clipped(b.text()));  // the number written plainly
    return (c > 0) - (c < 0);
}

FilterError::FilterError(const std::string& message, std::size_t position, std::string token)
    : std::runtime_error(position ? message + " at position " + std::to_string(position) : message),
      position_(position),
      token_(std::move(token)) {}

}  // namespace rt
