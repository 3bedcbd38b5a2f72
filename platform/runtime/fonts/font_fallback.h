#pragma once
// Characters the shipped fonts lack (the "ễ" of Vietnamese names, Chinese
// and Japanese characters) are measured and drawn with an installed font
// that has them, found through fontconfig: of the installed fonts, in the
// order fontconfig prefers them for the shipped family (sans, serif or
// monospace) in its weight and slant, the first that has the character.
// Window and report measures and the PDF pages use the same choice, so text
// lands where it was measured.

#include <string>
#include <string_view>

#include "runtime/fonts/face_metrics.h"

namespace rt {

struct FontFile {
    std::string path;
    int index = 0;  // the face within a font collection (.ttc)
    friend bool operator==(const FontFile&, const FontFile&) = default;
};

// The file that draws `c` for a font name in a style: the shipped family's
// when it has the character (or the character is a control character),
// else the installed font found for it, else the shipped one, which draws
// its missing-glyph box. Answers are kept for the life of the process; safe
// to call from any thread.
FontFile fontFileFor(std::string_view fontName, bool bold, bool italic, char32_t c);

// The advance of `c` as drawn for the shipped family in a style, whose face
// is `shipped`: in `shipped`'s design units, also when another font draws
// the character, so that a text's advances add up in one unit.
double drawnAdvance(const FaceMetrics& shipped, std::string_view family, bool bold, bool italic, char32_t c);

}  // namespace rt
