#include "vlmap/frame/font_measure.h"

#include <cmath>

#include "runtime/fonts/font_metrics.h"

namespace vlmap {

namespace {

constexpr double kPixelsPerPoint = 96.0 / 72.0;

// The metrics font of a window font; blank parts from `base`, then the default.
rt::Font metricsFont(const rt::WindowFont& font, const rt::WindowFont& base = {}) {
    rt::Font f;
    f.name = !font.name.empty() ? font.name : !base.name.empty() ? base.name : "MS Sans Serif";
    f.size = font.size > 0 ? font.size : base.size > 0 ? base.size : 8;
    f.bold = (font.style > 0 ? font.style : base.style) >= rt::WindowFont::kBold;
    return f;
}

// Rounded up, allowing for the last bit of floating-point noise.
int wholeUnits(double units) { return static_cast<int>(std::ceil(units - 1e-6)); }

const FontMetricsMeasure measure;

}  // namespace

int FontMetricsMeasure::width(std::string_view text, const rt::WindowFont& font,
                              const rt::WindowFont& windowFont) const {
    const rt::Font window = metricsFont(windowFont);
    return wholeUnits(rt::dialogUnitsX(window, rt::textWidth(metricsFont(font, windowFont), text)));
}

int FontMetricsMeasure::lineHeight(const rt::WindowFont& font, const rt::WindowFont& windowFont) const {
    const rt::Font window = metricsFont(windowFont);
    return wholeUnits(rt::dialogUnitsY(window, rt::lineMetrics(metricsFont(font, windowFont)).lineHeight));
}

void installFontMeasure() { rt::setTextMeasure(&measure); }

double pixelsPerUnitX(const rt::WindowFont& windowFont) {
    return rt::averageCharWidth(metricsFont(windowFont)) / 4 * kPixelsPerPoint;
}

double pixelsPerUnitY(const rt::WindowFont& windowFont) {
    return rt::lineMetrics(metricsFont(windowFont)).lineHeight / 8 * kPixelsPerPoint;
}

}  // namespace vlmap
