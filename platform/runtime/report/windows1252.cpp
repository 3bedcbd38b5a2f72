// Windows-1252 <-> UTF-8.

#include "runtime/report/windows1252.h"

#include <array>
#include <cstdint>

#include "runtime/utf8.h"

namespace rt {

namespace {

// Characters of the bytes 0x80..0x9F; the other bytes are their own Latin-1
// code points.
constexpr std::array<char32_t, 32> kHigh{
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};
constexpr bool undefinedByte(unsigned b) { return b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D; }

// The byte of a code point, or 0 when the code page lacks it.
unsigned char byteOf(char32_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<unsigned char>(c);
    for (unsigned i = 0; i < kHigh.size(); ++i)
        if (kHigh[i] == c && !undefinedByte(0x80 + i)) return static_cast<unsigned char>(0x80 + i);
    return 0;
}

}  // namespace

std::string toWindows1252(std::string_view utf8, bool& exact) {
    exact = true;
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        const char32_t c = nextCodePoint(utf8, i);
        unsigned char b = byteOf(c);
        if (b == 0 && c != 0) {
            b = '?';
            exact = false;
        }
        out += static_cast<char>(b);
    }
    return out;
}

std::string fromWindows1252(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (char ch : bytes) {
        const auto b = static_cast<unsigned char>(ch);
        appendUtf8(out, b >= 0x80 && b < 0xA0 ? kHigh[b - 0x80] : char32_t(b));
    }
    return out;
}

}  // namespace rt
