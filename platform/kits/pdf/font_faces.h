#pragma once
// cairo font faces for the font names that pages and watermarks use: a
// Windows font name ("Arial", "Courier New") is mapped to the shipped family
// that stands in for it and loaded from that family's font file, so every
// PDF embeds the same fonts whatever the machine has installed. Characters
// the shipped family lacks are drawn with the installed font that
// rt::FontChooser names for them.

#include <string_view>

#include "runtime/fonts/font_fallback.h"

typedef struct _cairo_font_face cairo_font_face_t;

namespace kits::pdf {

// The face for a font name in a style; kept for the life of the process.
// Never null: a font file that cannot be loaded gives cairo's own sans face.
cairo_font_face_t* fontFace(std::string_view fontName, bool bold, bool italic);
// The face of a font file, likewise.
cairo_font_face_t* fontFace(const rt::FontFile& file);

}  // namespace kits::pdf
