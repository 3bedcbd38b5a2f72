#include "runtime/store/collation.h"

#include <sqlite3.h>

#include "runtime/decimal.h"

namespace rt {

namespace {

// The next code point of s from i (an invalid byte stands for itself).
char32_t decode(std::string_view s, std::size_t& i) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
    if (extra == 0 || i + std::size_t(extra) >= s.size()) {
        ++i;
        return c;
    }
    char32_t cp = c & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
        unsigned char cc = static_cast<unsigned char>(s[i + std::size_t(k)]);
        if ((cc & 0xC0) != 0x80) {
            ++i;
            return c;
        }
        cp = (cp << 6) | (cc & 0x3F);
    }
    i += std::size_t(extra) + 1;
    return cp;
}

char32_t foldUpper(char32_t c) {
    if (c < 0x80) return c >= 'a' && c <= 'z' ? c - 32 : c;
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 0x20;
    if (c == 0xFF) return 0x178;
    if (c >= 0x100 && c <= 0x17F) {
        bool pairsEvenOdd = (c <= 0x137 && c != 0x131) || (c >= 0x14A && c <= 0x177);
        bool pairsOddEven = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
        if (pairsEvenOdd && (c & 1)) return c - 1;
        if (pairsOddEven && !(c & 1)) return c - 1;
        return c;
    }
    if (c >= 0x3B1 && c <= 0x3C9) return c == 0x3C2 ? 0x3A3 : c - 0x20;
    if (c >= 0x430 && c <= 0x44F) return c - 0x20;
    if (c >= 0x450 && c <= 0x45F) return c - 0x50;
    return c;
}

int noCase(void*, int na, const void* a, int nb, const void* b) {
    return compareNoCase({static_cast<const char*>(a), std::size_t(na)},
                         {static_cast<const char*>(b), std::size_t(nb)});
}

int decimalText(void*, int na, const void* a, int nb, const void* b) {
    return compareDecimalText({static_cast<const char*>(a), std::size_t(na)},
                              {static_cast<const char*>(b), std::size_t(nb)});
}

}  // namespace

int compareNoCase(std::string_view a, std::string_view b) {
    std::size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        char32_t x, y;
        unsigned char ca = static_cast<unsigned char>(a[i]), cb = static_cast<unsigned char>(b[j]);
        if (ca < 0x80 && cb < 0x80) {
            x = foldUpper(ca), y = foldUpper(cb);
            ++i, ++j;
        } else {
            x = foldUpper(decode(a, i));
            y = foldUpper(decode(b, j));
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

int registerCollations(sqlite3* db) {
    int rc = sqlite3_create_collation(db, "VLM_NOCASE", SQLITE_UTF8, nullptr, noCase);
    if (rc == SQLITE_OK) rc = sqlite3_create_collation(db, "VLM_DECIMAL", SQLITE_UTF8, nullptr, decimalText);
    return rc;
}

}  // namespace rt
