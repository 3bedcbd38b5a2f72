#pragma once
// Which shipped font file stands in for a font name the layouts use.
//
// Windows and reports name Windows fonts ("Arial", "Arial Narrow", "Segoe
// UI"); we ship metric-compatible families in their place: Liberation Sans,
// Sans Narrow, Serif and Mono, and DejaVu Sans.

#include <string>
#include <string_view>

namespace rt {

// The shipped family for a font name: case and surrounding blanks do not
// matter; a shipped family's own name maps to itself; any other name falls
// back to "Liberation Sans".
std::string shippedFamily(std::string_view fontName);

// The font file of a shipped family in the given style (a family name that
// is not shipped is taken as "Liberation Sans").
std::string shippedFontFile(std::string_view family, bool bold, bool italic);

}  // namespace rt
