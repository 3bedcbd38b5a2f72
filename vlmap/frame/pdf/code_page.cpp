#include "vlmap/frame/pdf/code_page.h"

#include "runtime/utf8.h"
#include "runtime/windows1252.h"

namespace vlmap {

namespace {

// Every character of the text, or nothing when a byte is not valid UTF-8.
std::optional<std::u32string> decodeUtf8(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        char32_t c;
        if (!rt::readCodePoint(text, i, c)) return std::nullopt;
        out += c;
    }
    return out;
}

std::optional<std::u32string> decodeWindows1252(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    for (const char byte : text) {
        const char32_t c = rt::windows1252Char(static_cast<unsigned char>(byte));
        if (c == 0xFFFD) return std::nullopt;  // unassigned byte
        out += c;
    }
    return out;
}

}  // namespace

std::optional<std::u32string> DecodeCodePage(std::string_view text, int codePage) {
    switch (codePage) {
    case 0:
    case 65001:
        return decodeUtf8(text);
    case 1252:
        return decodeWindows1252(text);
    default:
        return std::nullopt;
    }
}

std::optional<std::string> ToUtf8(std::string_view text, int codePage) {
    const auto chars = DecodeCodePage(text, codePage);
    if (!chars) return std::nullopt;
    std::string out;
    out.reserve(chars->size());
    for (const char32_t c : *chars) rt::appendUtf8(out, c);
    return out;
}

}  // namespace vlmap
