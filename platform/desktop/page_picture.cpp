/*
 * Draws a stored report page straight into a Qt image in one pass. The metafile's header gives the
 * page's size in points, the zoom or the box turns that into pixels, and the PDF kit then draws
 * through cairo into the image's own memory. An unusable header or a failed drawing ends in a null
 * image.
 */
#include "desktop/page_picture.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "kits/pdf/wmf_draw.h"
#include "runtime/report/page_files.h"
#include "runtime/report/wmf_file.h"
#include "runtime/window/control.h"

namespace desktop {

QImage pagePicture(const std::string& file, int zoom, QSize box) {
    if (file.empty() || box.isEmpty()) return {};
    const std::vector<std::uint8_t> bytes = rt::pageBytes(file).value_or(std::vector<std::uint8_t>{});
    const auto header = rt::wmf::readPlaceableHeader(bytes);
    if (!header || header->widthPoints() <= 0 || header->heightPoints() <= 0) return {};
    const double byWidth = box.width() / header->widthPoints();
    // Pixels per point. At zoom 100 this is 96 / 72, so a page 612 points wide becomes 816 pixels;
    // a whole-page fit takes the smaller ratio so that neither side exceeds the box.
    const double fit = zoom > 0                         ? zoom / 100.0 * 96 / 72
                       : zoom == rt::Control::kPageWidth ? byWidth
                                                         : std::min(byWidth, box.height() / header->heightPoints());
    const int width = std::max(1, static_cast<int>(std::lround(header->widthPoints() * fit)));
    const int height = std::max(1, static_cast<int>(std::lround(header->heightPoints() * fit)));
    // Cairo's ARGB32 is Qt's premultiplied ARGB32: the image draws into Qt's pixels.
    QImage page(width, height, QImage::Format_ARGB32_Premultiplied);
    page.fill(Qt::white);
    // The surface borrows the page's pixels, so the page is declared first and outlives it.
    const std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface(
        cairo_image_surface_create_for_data(page.bits(), CAIRO_FORMAT_ARGB32, width, height,
                                            static_cast<int>(page.bytesPerLine())),
        cairo_surface_destroy);
    const std::unique_ptr<cairo_t, decltype(&cairo_destroy)> cr(cairo_create(surface.get()), cairo_destroy);
    const bool drawn = kits::pdf::drawMetafile(cr.get(), bytes, width, height);
    cairo_surface_flush(surface.get());
    return drawn ? page : QImage();
}

}  // namespace desktop
