#include "vlmap/frame/pdf/code_page.h"

#include "kits/pdf/text_codes.h"

namespace vlmap {

namespace {

std::optional<std::u32string> decodeUtf8(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        int extra = lead < 0x80 ? 0 : (lead & 0xE0) == 0xC0 ? 1 : (lead & 0xF0) == 0xE0 ? 2 : (lead & 0xF8) == 0xF0 ? 3 : -1;
        if (extra < 0 || i + extra >= text.size()) return std::nullopt;
        char32_t c = extra == 0 ? lead : lead & (0x3F >> extra);
        for (int k = 1; k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) return std::nullopt;
            c = (c << 6) | (next & 0x3F);
        }
        constexpr char32_t kSmallest[4] = {0, 0x80, 0x800, 0x10000};
        if (c < kSmallest[extra] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return std::nullopt;
        out += c;
        i += extra + 1;
    }
    return out;
}

std::optional<std::u32string> decodeWindows1252(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    for (const char byte : text) {
        const char32_t c = kits::pdf::windows1252Char(static_cast<std::uint8_t>(byte));
        if (c == 0) return std::nullopt;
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
    for (const char32_t c : *chars) kits::pdf::appendUtf8(out, c);
    return out;
}

}  // namespace vlmap
