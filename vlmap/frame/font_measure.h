#pragma once
// Window text measured with the shipped fonts' metrics, and the size of a
// window's dialog units on the screen.
//
// A window font left blank is the runtime's classic default, MS Sans Serif
// 8 point; a blank part of a control's font is the window's. Widths and line
// heights are rounded up to whole dialog units, so measured text is never
// cut. The screen has 96 pixels to the inch.

#include <string_view>

#include "runtime/window/appearance.h"
#include "runtime/window/text_measure.h"

namespace vlmap {

class FontMetricsMeasure final : public rt::TextMeasure {
public:
    int width(std::string_view text, const rt::WindowFont& font, const rt::WindowFont& windowFont) const override;
    int lineHeight(const rt::WindowFont& font, const rt::WindowFont& windowFont) const override;
};

// Makes the window runtime measure with the font metrics, for every thread.
void installFontMeasure();

// Pixels in one dialog unit of a window whose font is `windowFont`.
double pixelsPerUnitX(const rt::WindowFont& windowFont);
double pixelsPerUnitY(const rt::WindowFont& windowFont);

}  // namespace vlmap
