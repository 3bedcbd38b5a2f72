#pragma once
// UTF-8: reading text one character at a time and writing code points.

#include <cstddef>
#include <string>
#include <string_view>

namespace rt {

// The character at byte `pos` of `text` (pos < text.size()), moving pos past
// it. A byte that does not start a valid sequence (a stray continuation byte,
// a cut or overlong sequence, a surrogate, a value past U+10FFFF) reads as
// U+FFFD and is skipped alone.
char32_t nextCodePoint(std::string_view text, std::size_t& pos) noexcept;

// The same reading for callers that treat invalid bytes their own way: false
// when the byte at `pos` starts no valid sequence, `c` then being that byte's
// own value (as if it were Latin-1) and pos one byte on.
bool readCodePoint(std::string_view text, std::size_t& pos, char32_t& c) noexcept;

// Appends the UTF-8 sequence of a code point (at most U+10FFFF).
void appendUtf8(std::string& out, char32_t c);

// The byte just past the character starting at `pos`: its first byte and every
// continuation byte after it, so that a cut there never splits a character.
std::size_t charEnd(std::string_view text, std::size_t pos) noexcept;

// A text as a window or a printed page shows it. Texts are stored as typed,
// but what is shown must not hide or reorder what stands beside it: control
// characters (a NUL included), the direction overrides, embeddings and
// isolates (U+202A-U+202E, U+2066-U+2069) and bytes that are not UTF-8 show
// as U+FFFD. A text of several lines keeps its line breaks and tabs.
std::string shownText(std::string_view text, bool severalLines = false);

}  // namespace rt
