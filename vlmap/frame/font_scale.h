#pragma once
// Puts the user's window font on a window designed with another font,
// keeping its layout.
//
// Init reads the window's design font, puts the new font in its place on
// the window and on every control (toolbars apart), and puts the window back
// where it stood on the screen. The substitution goes attribute by
// attribute: an attribute of a control's font that equals the design font's
// becomes the new font's, one that differs stays, so a control designed with
// its own typeface, size, colour or style keeps it. A list's or combo's
// display style 1 takes the control's own font as substituted; its styles 2
// to 100 are substituted each from its own font.
//
// Controls are placed and sized in the window's dialog units, which grow and
// shrink with the font: they keep their layout without being touched, and a
// control of default size takes the size its text needs in the new font. So
// the record of every control's position and size, and putting it back after
// the font changed, is left out: the layout does it. What remains of it is
// the window's own position, kept in pixels (its top-left corner; a
// maximised window stays as it is), and the ratio ScaleWindow uses.
//
// Every window procedure owns one, built once its window is loaded:
//
//     vlmap::FontScaleClass fontScale(window);
//     fontScale.REFRESHEVENT = 2127;
//     ...                                   // in ThisWindow.Init, once opened
//     vlmap::ApplyUserFont(fontScale);
//
// ModuleWindow does so for every window of the module.

#include <string_view>
#include <vector>

#include "runtime/window/appearance.h"
#include "runtime/window/decl.h"

namespace rt {
class Window;
}

namespace vlmap {

class FontScaleClass {
public:
    // What a caller says of one control at Init: its geometry is left alone
    // (which the layout does for every control anyway), its font is left
    // alone.
    struct ControlSettings {
        int control = 0;  // 0 the window
        bool noResize = false;
        bool noFontChange = false;
    };

    // Makes the window runtime measure text with the font metrics.
    explicit FontScaleClass(rt::Window& window);
    virtual ~FontScaleClass() = default;

    // The window's user event on which TakeEvent calls TakeRefresh; 0 none.
    int REFRESHEVENT = 0;

    // Puts the font in place of the design font. For size, colour, charset
    // and style, -1 keeps the design font's value; an empty name, or
    // keepName, keeps the design typeface. A control the settings mark
    // noFontChange keeps its font. Nothing while disabled.
    void Init(std::string_view fontName, int size, rt::Colour colour, int charset, int style,
              const std::vector<ControlSettings>& settings = {}, bool keepName = false);

    // Disable makes Init and SetControlFont do nothing until Enable.
    void Enable() { disabled_ = false; }
    void Disable() { disabled_ = true; }
    bool Disabled() const { return disabled_; }

    // One control's font (0: the window's, whose design attributes then take
    // Init's font as the controls' did). The name is set unless keepName or
    // empty, the size when above 0, the colour, style and character set when
    // 0 or above. Nothing while disabled.
    void SetControlFont(std::string_view fontName, int control, bool keepName, int size, int charset, int style,
                        rt::Colour colour);
    // SetControlFont on every control of `type`, in the window's order; with
    // keepName the typeface stays.
    void SetFontByType(std::string_view fontName, rt::ControlKind type, bool keepName, int size, int charset,
                       int style, rt::Colour colour);

    // Once after Init: the window back to its design position and to the
    // size recorded at Init, a position of 0 or less made 1, its minimum
    // size lowered where it would be above the new size.
    void ScaleWindow();

    // Calls TakeRefresh when the current event is REFRESHEVENT.
    void TakeEvent();
    // What a derived class does on the refresh event; nothing here.
    virtual void TakeRefresh() {}

    // Forgets the controls recorded by Init.
    void Kill();

private:
    struct Recorded {
        int control;
        bool noResize;
        bool noFontChange;
    };

    void collectControls(const std::vector<ControlSettings>& settings);
    void addControl(int control, const std::vector<ControlSettings>& settings);
    void applyFontToControl(int control);
    rt::WindowFont substituted(rt::WindowFont font) const;
    void keepWindowPosition(double pixelX, double pixelY);

    rt::Window& window_;
    rt::WindowFont oldFont_;
    rt::WindowFont newFont_;
    bool disabled_ = false;
    bool inited_ = false;
    std::vector<Recorded> recorded_;
    rt::Bounds winAt_;           // the window at Init, in its design units
    double winShiftX_ = 0;       // how far Init moved the window, in its units
    double winShiftY_ = 0;
    double winRatioW_ = 1;       // the recorded size over the size after Init
    double winRatioH_ = 1;
};

// Init with the user's font from the data library's AnyFont globals, unless
// the user turned it off (AnyFont:Disable).
void ApplyUserFont(FontScaleClass& fontScale);

}  // namespace vlmap
