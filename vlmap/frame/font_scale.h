#pragma once
// Puts the user's window font on a window designed with another font,
// keeping its layout.
//
// Init reads the window's design font, puts the new font in its place on
// the window and on every control (toolbars apart), and puts the window back
// where it stood on the screen. The substitution goes attribute by
// attribute: an attribute of a control's font that equals the design font's
// becomes the new font's, one that differs stays, so a control designed with
// its own typeface, size, colour or style keeps it. Lists and combos have
// their display styles substituted the same way.
//
// Controls are placed and sized in the window's dialog units, which grow and
// shrink with the font: they keep their layout without being touched, and a
// control of default size takes the size its text needs in the new font.
// The window itself keeps its top-left corner in pixels (a maximised window
// stays as it is).
//
// Every window procedure owns one, built once its window is loaded:
//
//     vlmap::FontScaleClass fontScale(window);
//     ...                                   // in ThisWindow.Init, once opened
//     vlmap::ApplyUserFont(fontScale);

#include <string_view>

#include "runtime/window/appearance.h"

namespace rt {
class Window;
}

namespace vlmap {

class FontScaleClass {
public:
    // Makes the window runtime measure text with the font metrics.
    explicit FontScaleClass(rt::Window& window);

    // Puts the font in place of the design font. For size, colour, charset
    // and style, -1 keeps the design font's value; an empty name keeps the
    // design typeface.
    void Init(std::string_view fontName, int size, rt::Colour colour, int charset, int style);

private:
    rt::WindowFont substituted(rt::WindowFont font) const;
    void applyFont();

    rt::Window& window_;
    rt::WindowFont oldFont_;
    rt::WindowFont newFont_;
};

// Init with the user's font from the data library's AnyFont globals, unless
// the user turned it off (AnyFont:Disable).
void ApplyUserFont(FontScaleClass& fontScale);

}  // namespace vlmap
