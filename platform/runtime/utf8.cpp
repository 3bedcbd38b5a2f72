#include "runtime/utf8.h"

namespace rt {

namespace {

bool isContinuation(unsigned char byte) noexcept { return (byte & 0xC0) == 0x80; }

}  // namespace

bool readCodePoint(std::string_view text, std::size_t& pos, char32_t& c) noexcept {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(pos);
    std::size_t length = 0;
    char32_t least = 0;  // the smallest value that needs this length
    if (lead < 0x80) {
        ++pos;
        c = lead;
        return true;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2, c = lead & 0x1F, least = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, c = lead & 0x0F, least = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, c = lead & 0x07, least = 0x10000;
    }
    bool valid = length != 0 && pos + length <= text.size();
    for (std::size_t i = 1; valid && i < length; ++i) {
        valid = isContinuation(byte(pos + i));
        c = (c << 6) | (byte(pos + i) & 0x3F);
    }
    if (!valid || c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
        ++pos;
        c = lead;
        return false;
    }
    pos += length;
    return true;
}

char32_t nextCodePoint(std::string_view text, std::size_t& pos) noexcept {
    char32_t c;
    return readCodePoint(text, pos, c) ? c : U'\uFFFD';
}

void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

std::size_t charEnd(std::string_view text, std::size_t pos) noexcept {
    ++pos;
    while (pos < text.size() && isContinuation(static_cast<unsigned char>(text[pos]))) ++pos;
    return pos;
}

std::string shownText(std::string_view text, bool severalLines) {
    const auto hidden = [severalLines](char32_t c) {
        if (severalLines && (c == U'\n' || c == U'\r' || c == U'\t')) return false;
        return c < 0x20 || (c >= 0x7F && c < 0xA0) || (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
    };
    std::string shown;
    shown.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t start = pos;
        char32_t c;
        if (!readCodePoint(text, pos, c) || hidden(c))
            appendUtf8(shown, U'\uFFFD');
        else
            shown.append(text.substr(start, pos - start));
    }
    return shown;
}

}  // namespace rt
