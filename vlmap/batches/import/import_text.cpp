#include "vlmap/batches/import/import_text.h"

#include <algorithm>
#include <optional>

#include "runtime/utf8.h"
#include "runtime/windows1252.h"

namespace vlmap::batchio {

namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LittleMark = "\xFF\xFE";
constexpr std::string_view kUtf16BigMark = "\xFE\xFF";

// How the bytes read as UTF-8: whether a character of more than one byte
// is among them, and where the first byte that starts no character is.
struct Utf8Reading {
    bool multiByte = false;
    std::optional<std::size_t> stray;
};

Utf8Reading readUtf8(std::string_view text) {
    Utf8Reading reading;
    char32_t c = 0;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t start = at;
        if (!rt::readCodePoint(text, at, c)) {
            if (!reading.stray) reading.stray = start;
        } else if (at - start > 1) {
            reading.multiByte = true;
        }
        if (reading.multiByte && reading.stray) break;
    }
    return reading;
}

ImportText notText() { return {.read = ImportText::Read::NotText}; }

ImportText whole(std::string text) { return {.text = std::move(text)}; }

std::optional<std::string> fromUtf16(std::string_view bytes, bool bigEndian) {
    if (bytes.size() % 2 != 0) return std::nullopt;
    const auto unit = [&](std::size_t at) {
        const auto first = static_cast<unsigned char>(bytes[at]), second = static_cast<unsigned char>(bytes[at + 1]);
        return bigEndian ? char32_t(first << 8 | second) : char32_t(second << 8 | first);
    };
    std::string text;
    text.reserve(bytes.size());
    for (std::size_t at = 0; at < bytes.size(); at += 2) {
        char32_t c = unit(at);
        if (c == 0) return std::nullopt;
        if (c >= 0xDC00 && c <= 0xDFFF) return std::nullopt;  // a low surrogate alone
        if (c >= 0xD800 && c <= 0xDBFF) {
            at += 2;
            if (at >= bytes.size()) return std::nullopt;
            const char32_t low = unit(at);
            if (low < 0xDC00 || low > 0xDFFF) return std::nullopt;
            c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
        }
        rt::appendUtf8(text, c);
    }
    return text;
}

ImportText utf16(std::string_view bytes, bool bigEndian) {
    std::optional<std::string> text = fromUtf16(bytes, bigEndian);
    return text ? whole(std::move(*text)) : notText();
}

}  // namespace

ImportText ImportFileText(std::string_view bytes) {
    if (bytes.starts_with(kUtf16LittleMark)) return utf16(bytes.substr(kUtf16LittleMark.size()), false);
    if (bytes.starts_with(kUtf16BigMark)) return utf16(bytes.substr(kUtf16BigMark.size()), true);
    const bool marked = bytes.starts_with(kUtf8Mark);
    if (marked) bytes.remove_prefix(kUtf8Mark.size());
    if (bytes.find('\0') != std::string_view::npos) return notText();
    const Utf8Reading utf8 = readUtf8(bytes);
    if (!utf8.stray) return whole(std::string(bytes));
    if (marked || utf8.multiByte) {
        const auto breaks = std::count(bytes.begin(), bytes.begin() + std::ptrdiff_t(*utf8.stray), '\n');
        return {.read = ImportText::Read::StrayByte, .line = uint32_t(breaks + 1)};
    }
    for (const char byte : bytes)
        if (rt::windows1252Char(static_cast<unsigned char>(byte)) == 0xFFFD) return notText();
    return whole(rt::fromWindows1252(bytes));
}

}  // namespace vlmap::batchio
