// Windows-1252 <-> UTF-8.

#include "runtime/windows1252.h"

#include "runtime/utf8.h"

namespace rt {

namespace {

// Characters of the bytes 0x80..0x9F; the other bytes are their own Latin-1
// code points. The unassigned bytes have no character, so they read as U+FFFD
// rather than as the C1 controls of the same number: a control would pass
// unseen into drawn text, bookmarks and titles, while U+FFFD shows the loss
// and lets a reader that accepts only valid text tell them apart.
constexpr char32_t kHigh[32] = {
    0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD, 0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178,
};

// The byte of a code point; false when the code page lacks it.
bool byteOf(char32_t c, unsigned char& b) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
        b = static_cast<unsigned char>(c);
        return true;
    }
    if (c == 0xFFFD) return false;
    for (unsigned i = 0; i < 32; ++i)
        if (kHigh[i] == c) {
            b = static_cast<unsigned char>(0x80 + i);
            return true;
        }
    return false;
}

}  // namespace

char32_t windows1252Char(unsigned char byte) noexcept {
    return byte >= 0x80 && byte < 0xA0 ? kHigh[byte - 0x80] : char32_t(byte);
}

std::string toWindows1252(std::string_view utf8, bool& exact, char fallback) {
    exact = true;
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        unsigned char b = 0;
        if (!byteOf(nextCodePoint(utf8, i), b)) {
            b = static_cast<unsigned char>(fallback);
            exact = false;
        }
        out += static_cast<char>(b);
    }
    return out;
}

std::string fromWindows1252(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (const char ch : bytes) appendUtf8(out, windows1252Char(static_cast<unsigned char>(ch)));
    return out;
}

}  // namespace rt
