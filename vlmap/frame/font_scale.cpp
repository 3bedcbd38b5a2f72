#include "vlmap/frame/font_scale.h"

#include <algorithm>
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

int whole(double value) { return static_cast<int>(std::lround(value)); }

}  // namespace

FontScaleClass::FontScaleClass(rt::Window& window) : window_(window) { installFontMeasure(); }

void FontScaleClass::Init(std::string_view fontName, int size, rt::Colour colour, int charset, int style,
                          const std::vector<ControlSettings>& settings, bool keepName) {
    if (disabled_) return;
    oldFont_ = window_.font;
    newFont_.name = keepName || fontName.empty() ? oldFont_.name : std::string(fontName);
    newFont_.size = keepOr(size, oldFont_.size);
    newFont_.colour = keepOr(colour, oldFont_.colour);
    newFont_.charset = keepOr(charset, oldFont_.charset);
    newFont_.style = keepOr(style, oldFont_.style);

    collectControls(settings);
    // The window's position in pixels, before its dialog units change size.
    const double pixelX = window_.x * pixelsPerUnitX(oldFont_);
    const double pixelY = window_.y * pixelsPerUnitY(oldFont_);
    // The controls first, while the window still has the design font that
    // their blank parts stand for; the window (recorded first) last.
    for (auto r = recorded_.rbegin(); r != recorded_.rend(); ++r)
        if (!r->noFontChange) applyFontToControl(r->control);
    keepWindowPosition(pixelX, pixelY);
    inited_ = true;
}

void FontScaleClass::collectControls(const std::vector<ControlSettings>& settings) {
    winAt_ = {window_.x, window_.y, window_.width(), window_.height()};
    Kill();
    addControl(0, settings);
    for (int n = 1; n <= window_.lastControl(); ++n) addControl(n, settings);
}

// Toolbars are not recorded, so their fonts are never touched.
void FontScaleClass::addControl(int control, const std::vector<ControlSettings>& settings) {
    if (control != 0) {
        const rt::Control* c = window_.find(control);
        if (!c || c->kind() == rt::ControlKind::Toolbar) return;
    }
    Recorded record{control, false, false};
    auto given = std::find_if(settings.begin(), settings.end(),
                              [&](const ControlSettings& s) { return s.control == control; });
    if (given != settings.end()) {
        record.noResize = given->noResize;
        record.noFontChange = given->noFontChange;
    }
    recorded_.push_back(record);
}

void FontScaleClass::applyFontToControl(int control) {
    if (control == 0) {
        window_.font = substituted(window_.font);
        return;
    }
    rt::Control* c = window_.find(control);
    if (!c) return;
    c->font = substituted(c->effectiveFont());
    if (!hasStyles(c->kind())) return;
    auto& styles = c->list().styles;
    for (auto& [number, styleFont] : styles)
        if (number >= 2 && number <= 100) styleFont = substituted(styleFont);
    // Style 1 starts from the control's font as it now stands.
    styles[1] = substituted(c->effectiveFont());
}

rt::WindowFont FontScaleClass::substituted(rt::WindowFont font) const {
    if (font.name == oldFont_.name) font.name = newFont_.name;
    if (font.size == oldFont_.size) font.size = newFont_.size;
    if (font.colour == oldFont_.colour) font.colour = newFont_.colour;
    if (font.style == oldFont_.style) font.style = newFont_.style;
    if (font.charset == oldFont_.charset) font.charset = newFont_.charset;
    return font;
}

// The window keeps its top-left corner in pixels; what that moved it by in
// its own units, and the ratio of its size, are kept for ScaleWindow.
void FontScaleClass::keepWindowPosition(double pixelX, double pixelY) {
    if (!window_.maximized) {
        window_.x = whole(pixelX / pixelsPerUnitX(window_.font));
        window_.y = whole(pixelY / pixelsPerUnitY(window_.font));
    }
    winShiftX_ = window_.x - winAt_.x;
    winShiftY_ = window_.y - winAt_.y;
    winRatioW_ = window_.width() > 0 ? double(winAt_.width) / window_.width() : 1;
    winRatioH_ = window_.height() > 0 ? double(winAt_.height) / window_.height() : 1;
}

void FontScaleClass::SetControlFont(std::string_view fontName, int control, bool keepName, int size, int charset,
                                    int style, rt::Colour colour) {
    if (disabled_) return;
    rt::WindowFont* font = &window_.font;
    if (control == 0) {
        addControl(0, {});
    } else {
        rt::Control* c = window_.find(control);
        if (!c) return;
        font = &c->font;
    }
    if (!keepName && !fontName.empty()) font->name = std::string(fontName);
    if (size > 0) font->size = size;
    if (colour >= 0) font->colour = colour;
    if (style >= 0) font->style = style;
    if (charset >= 0) font->charset = charset;
    if (control == 0) applyFontToControl(0);
}

void FontScaleClass::SetFontByType(std::string_view fontName, rt::ControlKind type, bool keepName, int size,
                                   int charset, int style, rt::Colour colour) {
    for (int n = 1; n <= window_.lastControl(); ++n) {
        const rt::Control* c = window_.find(n);
        if (c && c->kind() == type)
            SetControlFont(keepName ? std::string_view() : fontName, n, false, size, charset, style, colour);
    }
}

void FontScaleClass::ScaleWindow() {
    if (!inited_) return;
    inited_ = false;
    const int width = whole(winRatioW_ * window_.width());
    const int height = whole(winRatioH_ * window_.height());
    const int x = whole(window_.x - winShiftX_);
    const int y = whole(window_.y - winShiftY_);
    if (window_.minWidth > width) window_.minWidth = width;
    if (window_.minHeight > height) window_.minHeight = height;
    window_.x = x > 0 ? x : 1;
    window_.y = y > 0 ? y : 1;
    window_.setSize(width, height);
}

void FontScaleClass::TakeEvent() {
    if (REFRESHEVENT != 0 && window_.event().code == REFRESHEVENT) TakeRefresh();
}

void FontScaleClass::Kill() { recorded_.clear(); }

void ApplyUserFont(FontScaleClass& fontScale) {
    if (AnyFont.Disable()) return;
    fontScale.Init(AnyFont.FontName().str(), AnyFont.FontSize(), AnyFont.FontColor(), AnyFont.FontCharset(),
                   AnyFont.FontStyle());
}

}  // namespace vlmap
