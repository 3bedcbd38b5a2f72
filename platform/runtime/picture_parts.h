#pragma once
// Pieces the picture engine's source files share; not for use elsewhere.

#include <string>
#include <string_view>

#include "runtime/picture.h"

namespace rt::picture {

// The whole result filled with one character: blanks or '#'s.
inline std::string filled(const Picture& p, char c) { return std::string(p.width(), c); }

std::string formatNumber(long long value, const Picture& p);
std::string formatNumber(const Decimal& value, const Picture& p);
std::string formatDate(long long day, const Picture& p);
std::string formatTime(long long time, const Picture& p);

// Blanks at both ends removed.
std::string_view trimmed(std::string_view s) noexcept;

}  // namespace rt::picture
