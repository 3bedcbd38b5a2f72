#pragma once
// How wide a text is in a window, for default control sizes and for
// measuring list contents. Dialog units: a quarter of the window font's
// average character width across, an eighth of its line height down.
//
// The runtime measures with a fixed average character width until a
// measure over real font metrics is installed.

#include <string_view>

#include "runtime/window/appearance.h"

namespace rt {

class TextMeasure {
public:
    virtual ~TextMeasure() = default;
    // Width of `text` shown in `font` on a window whose font is `windowFont`.
    virtual int width(std::string_view text, const WindowFont& font, const WindowFont& windowFont) const = 0;
    // Height of one line of text in `font`.
    virtual int lineHeight(const WindowFont& font, const WindowFont& windowFont) const = 0;
};

// The measure in force for every thread. The default gives every character
// 4 units and every line 8.
const TextMeasure& textMeasure();
// Installs a measure for the whole process (it must outlive its use); null
// puts the default back.
void setTextMeasure(const TextMeasure* measure);

}  // namespace rt
