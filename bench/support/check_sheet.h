#pragma once
// The magnetic laser check sheet (code "Magnetic": a 9085 face with its bank
// block, captions and MICR line over two full stubs) as the report engine
// lays it out for the first row of the check-print file, and straight cairo
// drawing such a page: the plain baseline of the check printing benchmarks.

#include <cairo/cairo.h>

#include "runtime/report/page_file.h"

namespace bench {

// The sheet of APCPRINT's first row; the company must be in use.
rt::PageDrawing magneticSheet();

// Draws `page` on `cr` with cairo alone: texts, lines, boxes and polygons.
void drawPage(cairo_t* cr, const rt::PageDrawing& page);

}  // namespace bench
