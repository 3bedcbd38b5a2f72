#pragma once
// A report's page file (a placeable metafile) drawn as a picture, for the
// previewer's page on screen (the port's own header).

#include <QImage>
#include <QSize>
#include <string>

namespace desktop {

// The page in `file` drawn on white, as large as fits in `box` with the
// page's own proportions; a null image when the file is not a placeable
// metafile. The drawing is the PDF kit's, so the page on screen is the page
// in the PDF.
QImage pagePicture(const std::string& file, QSize box);

}  // namespace desktop
