#pragma once
// Breaking a text box's text into lines.

#include <string>
#include <string_view>
#include <vector>

#include "runtime/report/draw_font.h"

namespace rt {

// The lines of `text` within `width` thousandths: a line ends before the
// word that would not fit, the blanks at the break are dropped, a word wider
// than a whole line is broken between characters, and "\n" (or "\r\n")
// always ends a line. Trailing blanks of a line are dropped.
std::vector<std::string> wrapText(std::string_view text, int width, const DrawFont& font);

}  // namespace rt
