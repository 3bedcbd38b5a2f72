#include "vlmap/tax1099/efile_text.h"

#include <cctype>

#include "runtime/text.h"
#include "runtime/utf8.h"

namespace vlmap::tax1099 {

namespace {

// Base letters of U+00C0..U+00FF and U+0100..U+017F; '?' where there is none.
constexpr std::string_view kLatin1 = "AAAAAA?CEEEEIIIIDNOOOOO?OUUUUY??AAAAAA?CEEEEIIIIDNOOOOO?OUUUUY?Y";
constexpr std::string_view kLatinExtendedA =
    "AAAAAACCCCCCCCDDDDEEEEEEEEEEGGGGGGGGHHHHIIIIIIIIII??JJKK?LLLLLLLLLLNNNNNN???OOOOOO??RRRRRRSSSSSSSSTTTTTTUUUU"
    "UUUUUUUUWWYYYZZZZZZ?";
static_assert(kLatin1.size() == 64 && kLatinExtendedA.size() == 128);

char baseLetter(char32_t c) {
    if (c >= 0xC0 && c <= 0xFF) return kLatin1[c - 0xC0];
    if (c >= 0x100 && c <= 0x17F) return kLatinExtendedA[c - 0x100];
    return '?';
}

// The text with each character other than a letter, a digit or one of
// `marks` as a blank, runs of blanks made one, and no blank at either end.
std::string onlyTaken(std::string_view plain, std::string_view marks) {
    std::string out;
    for (char c : plain) {
        const bool taken = std::isalnum(static_cast<unsigned char>(c)) || marks.find(c) != std::string_view::npos;
        if (taken)
            out += c;
        else if (!out.empty() && out.back() != ' ')
            out += ' ';
    }
    if (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

}  // namespace

std::optional<std::string> PlainText(std::string_view text, bool upper) {
    std::string out;
    for (std::size_t pos = 0; pos < text.size();) {
        char32_t c = 0;
        if (!rt::readCodePoint(text, pos, c)) return std::nullopt;
        if (c >= 0x20 && c < 0x7F) {
            out += upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : static_cast<char>(c);
            continue;
        }
        const char base = baseLetter(c);
        if (base == '?') return std::nullopt;
        // A lower-case letter keeps its case unless upper-cased.
        const bool lower = rt::upperCodePoint(c) != c;
        out += (upper || !lower) ? base : static_cast<char>(std::tolower(static_cast<unsigned char>(base)));
    }
    return out;
}

std::string NameLine(std::string_view plain) { return onlyTaken(plain, "&-"); }

std::string AddressLine(std::string_view plain) { return onlyTaken(plain, "-/"); }

std::string DigitsOf(std::string_view text) {
    std::string digits;
    for (char c : text)
        if (c >= '0' && c <= '9') digits += c;
    return digits;
}

}  // namespace vlmap::tax1099
