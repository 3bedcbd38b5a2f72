#include "runtime/store/collation.h"

#include "runtime/decimal.h"
#include "runtime/text.h"
#include "runtime/utf8.h"

namespace rt {

namespace {

// The next character of s from i. A byte that starts no valid sequence stands
// for itself, so distinct stray bytes stay distinct and a stray Latin-1 letter
// folds and sorts with that letter.
char32_t nextChar(std::string_view s, std::size_t& i) {
    char32_t c;
    readCodePoint(s, i, c);
    return c;
}

template <int (*compare)(std::string_view, std::string_view)>
int collate(void*, int na, const void* a, int nb, const void* b) {
    return compare({static_cast<const char*>(a), std::size_t(na)}, {static_cast<const char*>(b), std::size_t(nb)});
}

}  // namespace

const Collation kCollations[2] = {{"VLM_NOCASE", collate<compareNoCase>},
                                  {"VLM_DECIMAL", collate<compareDecimalText>}};

int compareNoCase(std::string_view a, std::string_view b) {
    std::size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        char32_t x, y;
        unsigned char ca = static_cast<unsigned char>(a[i]), cb = static_cast<unsigned char>(b[j]);
        if (ca < 0x80 && cb < 0x80) {
            x = upperCodePoint(ca), y = upperCodePoint(cb);
            ++i, ++j;
        } else {
            x = upperCodePoint(nextChar(a, i));
            y = upperCodePoint(nextChar(b, j));
        }
        if (x != y) return x < y ? -1 : 1;
    }
    if (i < a.size()) return 1;
    if (j < b.size()) return -1;
    return 0;
}

int compareDecimalText(std::string_view a, std::string_view b) {
    Decimal x, y;
    if (!Decimal::tryFromText(a, x)) x = Decimal();
    if (!Decimal::tryFromText(b, y)) y = Decimal();
    return x < y ? -1 : y < x ? 1 : 0;
}

}  // namespace rt
