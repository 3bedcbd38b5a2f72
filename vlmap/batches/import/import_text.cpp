#include "vlmap/batches/import/import_text.h"

#include "runtime/utf8.h"
#include "runtime/windows1252.h"

namespace vlmap::batchio {

namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LittleMark = "\xFF\xFE";
constexpr std::string_view kUtf16BigMark = "\xFE\xFF";

bool wholeUtf8(std::string_view text) {
    char32_t c = 0;
    for (std::size_t at = 0; at < text.size();)
        if (!rt::readCodePoint(text, at, c)) return false;
    return true;
}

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

}  // namespace

std::optional<std::string> ImportFileText(std::string_view bytes) {
    if (bytes.starts_with(kUtf16LittleMark)) return fromUtf16(bytes.substr(kUtf16LittleMark.size()), false);
    if (bytes.starts_with(kUtf16BigMark)) return fromUtf16(bytes.substr(kUtf16BigMark.size()), true);
    if (bytes.starts_with(kUtf8Mark)) {
        bytes.remove_prefix(kUtf8Mark.size());
        if (!wholeUtf8(bytes)) return std::nullopt;
    }
    if (bytes.find('\0') != std::string_view::npos) return std::nullopt;
    if (wholeUtf8(bytes)) return std::string(bytes);
    for (const char byte : bytes)
        if (rt::windows1252Char(static_cast<unsigned char>(byte)) == 0xFFFD) return std::nullopt;
    return rt::fromWindows1252(bytes);
}

}  // namespace vlmap::batchio
