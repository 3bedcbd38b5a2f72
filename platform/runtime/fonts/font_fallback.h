#pragma once
// Characters the shipped fonts lack (the "ễ" of Vietnamese names, Chinese
// and Japanese characters) are measured and drawn with an installed font
// that has them, found through fontconfig: of the installed fonts, in the
// order fontconfig prefers them for the shipped family (sans, serif or
// monospace) in its weight and slant, the first that has the character.
// Window and report measures and the PDF pages use the same choice, so text
// lands where it was measured.

#include <memory>
#include <string>
#include <string_view>

#include "runtime/fonts/face_metrics.h"

namespace rt {

struct FontFile {
    std::string path;
    int index = 0;  // the face within a font collection (.ttc)
    friend bool operator==(const FontFile&, const FontFile&) = default;
};

// The files that draw the characters of one font name in one style. The
// shipped face is found when the chooser is made, so a text drawn character
// by character looks its font up once.
class FontChooser {
public:
    FontChooser(std::string_view fontName, bool bold, bool italic);

    // The file that draws `c`: the shipped family's when it has the
    // character (or the character is a control character), else the
    // installed font found for it, else the shipped one, which draws its
    // missing-glyph box. Answers are kept for the life of the process, so
    // the reference stays valid; safe to call from any thread.
    const FontFile& fileFor(char32_t c) const;

private:
    std::string family_;
    bool bold_, italic_;
    FontFile shipped_;
    std::shared_ptr<const FaceMetrics> face_;
};

// FontChooser(fontName, bold, italic).fileFor(c), for a single character.
FontFile fontFileFor(std::string_view fontName, bool bold, bool italic, char32_t c);

// The advance of `c` as drawn for the shipped family in a style, whose face
// is `shipped`: in `shipped`'s design units, also when another font draws
// the character, so that a text's advances add up in one unit.
double drawnAdvance(const FaceMetrics& shipped, std::string_view family, bool bold, bool italic, char32_t c);

}  // namespace rt
