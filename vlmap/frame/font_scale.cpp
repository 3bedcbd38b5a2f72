#include "vlmap/frame/font_scale.h"

#include <cmath>

#include "runtime/window/window.h"
#include "suite/data/globals.h"
#include "vlmap/frame/font_measure.h"

namespace vlmap {

namespace {

// Lists and combos carry display styles of their own (drop lists and drop
// combos do not count).
bool hasStyles(rt::ControlKind kind) { return kind == rt::ControlKind::List || kind == rt::ControlKind::Combo; }

int keepOr(int given, int design) { return given == -1 ? design : given; }

}  // namespace

FontScaleClass::FontScaleClass(rt::Window& window) : window_(window) { installFontMeasure(); }

void FontScaleClass::Init(std::string_view fontName, int size, rt::Colour colour, int charset, int style) {
    oldFont_ = window_.font;
    newFont_.name = fontName.empty() ? oldFont_.name : std::string(fontName);
    newFont_.size = keepOr(size, oldFont_.size);
    newFont_.colour = keepOr(colour, oldFont_.colour);
    newFont_.charset = keepOr(charset, oldFont_.charset);
    newFont_.style = keepOr(style, oldFont_.style);

    // The window's position in pixels, before its dialog units change size.
    const double pixelX = window_.x * pixelsPerUnitX(oldFont_);
    const double pixelY = window_.y * pixelsPerUnitY(oldFont_);
    applyFont();
    if (!window_.maximized) {
        window_.x = static_cast<int>(std::lround(pixelX / pixelsPerUnitX(window_.font)));
        window_.y = static_cast<int>(std::lround(pixelY / pixelsPerUnitY(window_.font)));
    }
}

rt::WindowFont FontScaleClass::substituted(rt::WindowFont font) const {
    if (font.name == oldFont_.name) font.name = newFont_.name;
    if (font.size == oldFont_.size) font.size = newFont_.size;
    if (font.colour == oldFont_.colour) font.colour = newFont_.colour;
    if (font.style == oldFont_.style) font.style = newFont_.style;
    if (font.charset == oldFont_.charset) font.charset = newFont_.charset;
    return font;
}

// The controls first, while the window still has the design font that their
// blank parts stand for; then the window.
void FontScaleClass::applyFont() {
    for (int n = 1; n <= window_.lastControl(); ++n) {
        rt::Control* c = window_.find(n);
        if (!c || c->kind() == rt::ControlKind::Toolbar) continue;
        c->font = substituted(c->effectiveFont());
        if (!hasStyles(c->kind())) continue;
        for (auto& [number, styleFont] : c->list().styles)
            if (number >= 1 && number <= 100) styleFont = substituted(styleFont);
    }
    window_.font = substituted(window_.font);
}

void ApplyUserFont(FontScaleClass& fontScale) {
    if (AnyFont.Disable()) return;
    fontScale.Init(AnyFont.FontName().str(), AnyFont.FontSize(), AnyFont.FontColor(), AnyFont.FontCharset(),
                   AnyFont.FontStyle());
}

}  // namespace vlmap
