#pragma once
// Reading UTF-8 text one character at a time.

#include <cstddef>
#include <string_view>

namespace rt {

// The character at byte `pos` of `text` (pos < text.size()), moving pos past
// it. A byte that does not start a valid sequence (a stray continuation byte,
// a cut or overlong sequence, a surrogate, a value past U+10FFFF) reads as
// U+FFFD and is skipped alone.
char32_t nextCodePoint(std::string_view text, std::size_t& pos) noexcept;

}  // namespace rt
