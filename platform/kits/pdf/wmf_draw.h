#pragma once
// Drawing a placeable Windows metafile with cairo.
//
// The records drawn are those a report page uses: window origin and extent,
// pens, brushes and fonts (created, selected, deleted), text colour,
// background colour and mode, text alignment, lines, rectangles, rounded
// rectangles, ellipses, polylines, polygons, text (TEXTOUT and EXTTEXTOUT
// with their options, clip rectangle and character spacing), clip
// rectangles, saved drawing states, and device-independent bitmaps. Other
// records are passed over.
//
// Text bytes are Windows-1252. A text that Windows-1252 cannot hold travels
// beside its text record: an ESCAPE record (comment, escape 15) whose data is
// "VLMU" and the text in UTF-8, just before the text record, stands for that
// record's text (the report engine's page files write it so). Text is drawn
// with the shipped font that stands in for the record's font name, and
// characters that font lacks with the installed font that has them
// (rt::FontChooser), so it stays text in the PDF.

#include <cstdint>
#include <span>

typedef struct _cairo cairo_t;

namespace kits::pdf {

struct DrawOptions {
    bool linkWebAddresses = false;  // web addresses in the text become links
};

// Draws the metafile into the rectangle (0, 0, width, height) of the
// context's user space (y down). False when the bytes are not a placeable
// metafile; a record that does not fit its bytes ends the drawing there.
bool drawMetafile(cairo_t* cr, std::span<const std::uint8_t> file, double width, double height,
                  const DrawOptions& options = {});

}  // namespace kits::pdf
