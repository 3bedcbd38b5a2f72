#pragma once
// The MICR line of checks: E-13B characters drawn as filled polygons of our
// own, not from a font file. The layouts name the font "Brintell MICR".
//
// Characters: the digits, "A" transit, "B" amount, "C" on-us, "D" dash; a
// blank (or any other character) leaves its place empty. At 12 points every
// character advances 0.125 inch (eight to the inch) and the glyphs stand
// 0.117 inch high on the baseline, as E-13B has them; other sizes scale.

#include <string_view>
#include <vector>

#include "runtime/report/page.h"

namespace rt {

inline constexpr std::string_view kMicrFontName = "Brintell MICR";

// Names the MICR font (case and surrounding blanks do not count)?
bool isMicrFont(std::string_view fontName);

// Thousandths of an inch at a size in points.
int micrAdvance(double points);
int micrAscent(double points);
int micrDescent(double points);

// The glyphs of `text`, its baseline starting at (x, y).
std::vector<PagePolygon> micrGlyphs(std::string_view text, int x, int y, double points, Colour colour);

}  // namespace rt
