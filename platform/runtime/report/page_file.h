#pragma once
// Page files: each finished page as a placeable Windows metafile.
//
// The file is the 22-byte placeable header (key 9AC6CDD7, bounding box
// 0, 0, page width, page height, 1000 units per inch: one unit is one
// thousandth of an inch), the 18-byte metafile header, and these records:
//
//   SETMAPMODE (anisotropic), SETWINDOWORG 0,0, SETWINDOWEXT page size,
//   SETBKMODE (transparent), SETTEXTALIGN (baseline, left),
//   SETPOLYFILLMODE (winding), once at the start;
//   CREATEFONTINDIRECT, CREATEPENINDIRECT, CREATEBRUSHINDIRECT,
//   SELECTOBJECT, DELETEOBJECT as drawing needs them;
//   SETTEXTCOLOR, EXTTEXTOUT (the baseline's start, the text in
//   Windows-1252, a clip rectangle when the text is clipped, and every
//   character's advance), MOVETO + LINETO (lines), RECTANGLE, POLYGON
//   (MICR glyphs, no border), STRETCHDIB (24-bit bitmaps);
//   ESCAPE with the comment function (15) whose data is "VLMU" and the
//   UTF-8 text: written just before an EXTTEXTOUT whose text Windows-1252
//   cannot hold, and standing for that record's text;
//   the end record.
//
// Fonts name the shipped family ("Liberation Sans") with a negative height
// (the em in thousandths), weight 400 or 700, italic and underline flags and
// the ANSI character set.

#include <cstdint>
#include <string_view>
#include <vector>

#include "runtime/report/page.h"

namespace rt {

std::vector<std::uint8_t> encodePageFile(const PageDrawing& page);

// Reads what encodePageFile wrote (records it does not write are passed
// over). Throws ReportError for bytes that are not a placeable metafile,
// whose records run past the end, or that stop before the end record.
PageDrawing decodePageFile(const std::vector<std::uint8_t>& bytes);
PageDrawing readPageFile(std::string_view path);

}  // namespace rt
