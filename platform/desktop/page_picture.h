#pragma once
// A report's page file (a placeable metafile) drawn as a picture, for the
// previewer's page on screen (the port's own header).

#include <QImage>
#include <QSize>
#include <string>

namespace desktop {

// The page `file` (as rt::pageBytes reads it) drawn on white with its own
// proportions, at `zoom` (rt::Control::zoom): a percent of its printed size
// at 96 pixels to the inch, or fitted whole or by its width into `box`. A
// null image when the file is not a placeable metafile. The drawing is the PDF kit's, so the
// page on screen is the page in the PDF.
QImage pagePicture(const std::string& file, int zoom, QSize box);

}  // namespace desktop
