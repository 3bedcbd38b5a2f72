#pragma once
// Text: fixed-width text fields and the runtime's string functions.
//
// Strings are UTF-8. Every width and position counts characters, never bytes,
// and a cut never splits a character. Positions are 1-based.

#include <compare>
#include <concepts>
#include <cstddef>
#include <string>
#include <string_view>

namespace rt {

// Number of characters in a UTF-8 string.
std::size_t charCount(std::string_view s) noexcept;
// The first `n` characters of s.
std::string_view cutChars(std::string_view s, std::size_t n) noexcept;

std::string CLIP(std::string_view s);   // without trailing blanks
// Letter case by a fixed table (no locale): ASCII, Latin-1, Latin
// Extended-A ("łódź" ↔ "ŁÓDŹ"), basic Greek and Cyrillic; "ß" and other
// letters without a single-letter counterpart stay as they are.
std::string UPPER(std::string_view s);
std::string LOWER(std::string_view s);
// The same table for one character.
char32_t upperCodePoint(char32_t c) noexcept;
char32_t lowerCodePoint(char32_t c) noexcept;
// `len` characters from position `start` (1-based); positions past the end
// read as blanks, as they do in a fixed-width field, so the result always has
// `len` characters. Positions before 1 are dropped; len <= 0 gives "".
std::string SUB(std::string_view s, long start, long len);
// Position (1-based) of `sub` in `text`, searching from `start` and moving
// `step` characters at a time (backwards when step is negative; 0 counts as
// 1); 0 when not found, when `sub` is empty or `start` lies outside the text.
// The answer is the character position, whatever the step.
long INSTRING(std::string_view sub, std::string_view text, long step = 1, long start = 1);
// Does the text read as a number ("-12.5", " 7 ", "+3", ".5")? Blanks
// around, one sign in front, digits with at most one point; nothing else.
bool NUMERIC(std::string_view s);
// The text placed within `width` characters: LEFT drops leading blanks,
// RIGHT trailing ones, CENTER both (an odd blank goes to the right). Text
// longer than the width is cut at the end.
std::string LEFT(std::string_view s, std::size_t width);
std::string RIGHT(std::string_view s, std::size_t width);
std::string CENTER(std::string_view s, std::size_t width);
// A number as typed with separators, currency signs, blanks and a sign in
// front, behind or in parentheses ("$1,234.50-", "(12.00)") reduced to plain
// number text ("-1234.50"); empty text when nothing numeric is left.
// Everything but digits, the first point, "-" and "(" is dropped; either
// sign mark makes the number negative. The typed places are kept, leading
// zeros are not ("$.50" → "0.50", "007" → "7"), and zero has no sign.
std::string DEFORMAT(std::string_view typed);
// The text with every control character (TAB, CR, LF, DEL and the rest
// below a blank) turned into a blank: a cell of an export.
std::string blankControls(std::string s);
// The text with the controls that only space it out (TAB, LF, VT, FF, CR)
// turned into blanks, for a place that shows one line; with
// `keepLineBreaks` CR and LF stay, for a place that breaks lines itself.
// Other controls stay, for the page to show as replacement characters.
std::string blankSpacing(std::string s, bool keepLineBreaks = false);

// The Windows code page's bullet (character 149).
inline constexpr std::string_view kBullet = "\u2022";

// STRING(N): a fixed-width text field. Assignment cuts to N characters;
// trailing blanks are not kept, so comparisons ignore them.
template <std::size_t N>
class Text {
public:
    static constexpr std::size_t width = N;

    Text() = default;
    Text(std::string_view s) { assign(s); }
    Text(const char* s) { assign(s); }
    Text(const std::string& s) { assign(s); }
    template <std::size_t M>
    Text(const Text<M>& o) { assign(o.str()); }
    Text& operator=(std::string_view s) {
        assign(s);
        return *this;
    }
    Text& operator=(const char* s) { return *this = std::string_view(s); }
    Text& operator=(const std::string& s) { return *this = std::string_view(s); }
    template <std::size_t M>
    Text& operator=(const Text<M>& o) {
        assign(o.str());
        return *this;
    }

    // The contents without trailing blanks.
    const std::string& str() const noexcept { return s_; }
    operator std::string_view() const noexcept { return s_; }
    bool empty() const noexcept { return s_.empty(); }
    // The contents padded with blanks to N characters.
    std::string padded() const { return s_ + std::string(N - charCount(s_), ' '); }

    friend bool operator==(const Text& a, const Text& b) noexcept { return a.s_ == b.s_; }
    friend auto operator<=>(const Text& a, const Text& b) noexcept { return a.s_ <=> b.s_; }
    // Against any other text (a literal, a string, a Text of another width);
    // the other side's trailing blanks do not count either.
    template <class S>
        requires(!std::same_as<S, Text> && std::convertible_to<const S&, std::string_view>)
    friend bool operator==(const Text& a, const S& b) {
        return a.s_ == clipped(std::string_view(b));
    }
    template <class S>
        requires(!std::same_as<S, Text> && std::convertible_to<const S&, std::string_view>)
    friend std::strong_ordering operator<=>(const Text& a, const S& b) {
        return std::string_view(a.s_) <=> clipped(std::string_view(b));
    }

private:
    static std::string_view clipped(std::string_view b) noexcept {
        std::size_t end = b.find_last_not_of(' ');
        return end == std::string_view::npos ? std::string_view() : b.substr(0, end + 1);
    }
    void assign(std::string_view s) {
        std::string_view cut = cutChars(s, N);
        std::size_t end = cut.find_last_not_of(' ');
        s_.assign(end == std::string_view::npos ? std::string_view() : cut.substr(0, end + 1));
    }
    std::string s_;
};

// Is T a Text<N> field?
template <class T>
inline constexpr bool isTextField = false;
template <std::size_t N>
inline constexpr bool isTextField<Text<N>> = true;

}  // namespace rt
