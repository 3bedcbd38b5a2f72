#pragma once
// Font metrics: text widths and line metrics of the shipped fonts, for window
// layout (dialog units) and report layout (thousandths of an inch).
//
// Widths are linear advances from the font's design units: no hinting, no
// kerning, so the width of a text is exactly the sum of its characters'
// advances and scales linearly with the size. Characters a face lacks
// measure as the installed font that draws them (font_fallback.h), or as
// the face's missing-glyph box when no font has them. Text is UTF-8; a byte
// that does not decode counts as one U+FFFD.
//
// Every function is safe to call from any thread; a face is read once, on
// first use, and shared afterwards.

#include <stdexcept>
#include <string>
#include <string_view>

namespace rt {

// A font file that is missing or cannot be read.
struct FontError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct Font {
    std::string name;     // as the layout names it ("Arial Narrow"); see font_names.h
    double size = 10;     // points
    bool bold = false;
    bool italic = false;
};

// Vertical metrics in points, each positive: ascent above the baseline,
// descent below it, and the distance from one line's baseline to the next
// (the character cell: ascent + descent).
struct LineMetrics {
    double ascent;
    double descent;
    double lineHeight;
};

// Width of `text` in points.
double textWidth(const Font& font, std::string_view text);
LineMetrics lineMetrics(const Font& font);
// The mean advance of the 52 letters A-Z and a-z, in points: the width that
// dialog units are built on.
double averageCharWidth(const Font& font);

// A length in points expressed in a window's own units, the dialog units of
// its font: horizontally a quarter of the font's average character width,
// vertically an eighth of its line height.
double dialogUnitsX(const Font& windowFont, double points);
double dialogUnitsY(const Font& windowFont, double points);

// A length in points expressed in thousandths of an inch.
constexpr double thousandths(double points) { return points * 1000.0 / 72.0; }

}  // namespace rt
