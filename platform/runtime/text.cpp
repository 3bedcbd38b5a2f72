// The runtime's string functions over UTF-8 text.

#include "runtime/text.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "runtime/utf8.h"

namespace rt {

namespace {

bool isCont(unsigned char c) noexcept { return (c & 0xC0) == 0x80; }

// Byte offset of character number `n` (0-based), or s.size() past the end.
std::size_t offsetOf(std::string_view s, std::size_t n) noexcept {
    std::size_t i = 0;
    while (n > 0 && i < s.size()) {
        i = charEnd(s, i);
        --n;
    }
    return i;
}

template <class F>
std::string mapCase(std::string_view s, F f) {
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        const std::size_t at = i;
        char32_t c;
        if (readCodePoint(s, i, c))
            appendUtf8(out, f(c));
        else
            out += s[at];  // invalid: kept as it is
    }
    return out;
}

bool isDigit(char c) noexcept { return c >= '0' && c <= '9'; }

}  // namespace

// Letter case over ASCII, Latin-1, Latin Extended-A, basic Greek and
// Cyrillic. A fixed table: no locale is consulted.
char32_t upperCodePoint(char32_t c) noexcept {
    if (c < 0x80) return (c >= 'a' && c <= 'z') ? c - 32 : c;
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 32;
    if (c == 0xFF) return 0x178;
    if (c >= 0x100 && c <= 0x17F) {
        if ((c >= 0x100 && c <= 0x12F) || (c >= 0x132 && c <= 0x137) || (c >= 0x14A && c <= 0x177))
            return (c & 1) ? c - 1 : c;
        if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) return (c & 1) ? c : c - 1;
        if (c == 0x131) return 'I';
        if (c == 0x17F) return 'S';
        return c;
    }
    if (c >= 0x3B1 && c <= 0x3C9 && c != 0x3C2) return c - 32;
    if (c == 0x3C2) return 0x3A3;
    if (c >= 0x430 && c <= 0x44F) return c - 32;
    if (c >= 0x450 && c <= 0x45F) return c - 80;
    return c;
}

char32_t lowerCodePoint(char32_t c) noexcept {
    if (c < 0x80) return (c >= 'A' && c <= 'Z') ? c + 32 : c;
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 32;
    if (c == 0x178) return 0xFF;
    if (c >= 0x100 && c <= 0x17F) {
        if ((c >= 0x100 && c <= 0x12F) || (c >= 0x132 && c <= 0x137) || (c >= 0x14A && c <= 0x177))
            return (c & 1) ? c : c + 1;
        if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) return (c & 1) ? c + 1 : c;
        if (c == 0x130) return 'i';
        return c;
    }
    if (c >= 0x391 && c <= 0x3A9 && c != 0x3A2) return c + 32;
    if (c >= 0x410 && c <= 0x42F) return c + 32;
    if (c >= 0x400 && c <= 0x40F) return c + 80;
    return c;
}

// Every byte but those that continue a character (top bits 10), counted
// eight bytes at a time: a word of plain ASCII is passed over, and in any
// other the continuing bytes' marks (one bit at the foot of each byte) are
// added up by one multiplication into the top byte, without a call for a
// population count on processors that lack the instruction.
std::size_t charCount(std::string_view s) noexcept {
    constexpr uint64_t kTops = 0x8080808080808080ull, kOnes = 0x0101010101010101ull;
    std::size_t continuing = 0, i = 0;
    for (; i + 8 <= s.size(); i += 8) {
        uint64_t w;
        std::memcpy(&w, s.data() + i, 8);
        if ((w & kTops) == 0) continue;
        const uint64_t marks = (w & ~(w << 1) & kTops) >> 7;
        continuing += std::size_t((marks * kOnes) >> 56);
    }
    for (; i < s.size(); ++i) continuing += isCont(static_cast<unsigned char>(s[i])) ? 1 : 0;
    return s.size() - continuing;
}

std::string_view cutChars(std::string_view s, std::size_t n) noexcept {
    if (n >= s.size()) {
        // Fast path: no more characters than bytes, so nothing to cut.
        return s;
    }
    return s.substr(0, offsetOf(s, n));
}

std::string CLIP(std::string_view s) {
    std::size_t end = s.find_last_not_of(' ');
    return std::string(end == std::string_view::npos ? std::string_view() : s.substr(0, end + 1));
}

std::string UPPER(std::string_view s) { return mapCase(s, upperCodePoint); }
std::string LOWER(std::string_view s) { return mapCase(s, lowerCodePoint); }

std::string SUB(std::string_view s, long start, long len) {
    if (len <= 0) return std::string();
    if (start < 1) {
        // Positions before the first character are dropped.
        len -= 1 - start;
        start = 1;
        if (len <= 0) return std::string();
    }
    std::size_t from = offsetOf(s, (std::size_t)(start - 1));
    std::string_view rest = s.substr(from);
    std::size_t to = offsetOf(rest, (std::size_t)len);
    std::string out(rest.substr(0, to));
    std::size_t got = charCount(out);
    if (got < (std::size_t)len) out.append((std::size_t)len - got, ' ');
    return out;
}

long INSTRING(std::string_view sub, std::string_view text, long step, long start) {
    if (sub.empty() || text.empty() || start < 1) return 0;
    if (step == 0) step = 1;
    if (step == 1) {
        // The common case: the first match at or after `start`, then its
        // character position.
        std::size_t from = offsetOf(text, (std::size_t)(start - 1));
        if (from >= text.size()) return 0;
        std::size_t at = text.find(sub, from);
        if (at == std::string_view::npos) return 0;
        return start + (long)charCount(text.substr(from, at - from));
    }
    if (step > 0) {
        std::size_t off = offsetOf(text, (std::size_t)(start - 1));
        for (long pos = start; off < text.size(); pos += step) {
            if (text.compare(off, sub.size(), sub) == 0) return pos;
            for (long k = 0; k < step && off < text.size(); ++k) off = charEnd(text, off);
        }
        return 0;
    }
    // Backwards: the byte offset of every character.
    std::vector<std::size_t> offs;
    for (std::size_t i = 0; i < text.size(); i = charEnd(text, i)) offs.push_back(i);
    if (start > (long)offs.size()) return 0;
    for (long pos = start; pos >= 1; pos += step)
        if (text.compare(offs[(std::size_t)pos - 1], sub.size(), sub) == 0) return pos;
    return 0;
}

bool NUMERIC(std::string_view s) {
    std::size_t i = 0, n = s.size();
    while (i < n && s[i] == ' ') ++i;
    while (n > i && s[n - 1] == ' ') --n;
    if (i < n && (s[i] == '-' || s[i] == '+')) ++i;
    bool digits = false, point = false;
    for (; i < n; ++i) {
        if (isDigit(s[i]))
            digits = true;
        else if (s[i] == '.' && !point)
            point = true;
        else
            return false;
    }
    return digits;
}

std::string LEFT(std::string_view s, std::size_t width) {
    std::size_t b = s.find_first_not_of(' ');
    std::string out(b == std::string_view::npos ? std::string_view() : cutChars(s.substr(b), width));
    out.append(width - charCount(out), ' ');
    return out;
}

std::string RIGHT(std::string_view s, std::size_t width) {
    std::string body = CLIP(s);
    std::size_t n = charCount(body);
    if (n >= width) return std::string(cutChars(body, width));
    return std::string(width - n, ' ') + body;
}

std::string CENTER(std::string_view s, std::size_t width) {
    std::size_t b = s.find_first_not_of(' ');
    std::string body = b == std::string_view::npos ? std::string() : CLIP(s.substr(b));
    std::size_t n = charCount(body);
    if (n >= width) return std::string(cutChars(body, width));
    std::size_t left = (width - n) / 2;
    return std::string(left, ' ') + body + std::string(width - n - left, ' ');
}

std::string DEFORMAT(std::string_view typed) {
    std::string whole, frac;
    bool point = false, neg = false;
    for (char c : typed) {
        if (isDigit(c))
            (point ? frac : whole) += c;
        else if (c == '.' && !point)
            point = true;
        else if (c == '-' || c == '(')
            neg = true;
        // Separators, blanks, currency signs and anything else drop out.
    }
    if (whole.empty() && frac.empty()) return std::string();
    std::size_t nz = whole.find_first_not_of('0');
    whole = nz == std::string::npos ? "0" : whole.substr(nz);
    bool zero = whole == "0" && frac.find_first_not_of('0') == std::string::npos;
    std::string out = (neg && !zero) ? "-" + whole : whole;
    if (!frac.empty()) out += "." + frac;
    return out;
}

std::string blankControls(std::string s) {
    for (char& c : s)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = ' ';
    return s;
}

std::string blankSpacing(std::string s, bool keepLineBreaks) {
    for (char& c : s)
        if (c >= '\t' && c <= '\r' && !(keepLineBreaks && (c == '\n' || c == '\r'))) c = ' ';
    return s;
}

}  // namespace rt
