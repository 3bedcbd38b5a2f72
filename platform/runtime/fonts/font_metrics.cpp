// Text widths and line metrics from the shipped faces.

#include "runtime/fonts/font_metrics.h"

#include <cstdint>

#include "runtime/fonts/face_metrics.h"
#include "runtime/fonts/font_fallback.h"
#include "runtime/fonts/font_names.h"
#include "runtime/utf8.h"

namespace rt {

namespace {

std::shared_ptr<const FaceMetrics> faceOf(const Font& font) {
    return faceMetrics(shippedFontFile(shippedFamily(font.name), font.bold, font.italic));
}

double toPoints(const Font& font, const FaceMetrics& face, double designUnits) {
    return designUnits * font.size / face.unitsPerEm;
}

}  // namespace

double textWidth(const Font& font, std::string_view text) {
    const auto face = faceOf(font);
    const std::string family = shippedFamily(font.name);
    double units = 0;
    for (std::size_t pos = 0; pos < text.size();)
        units += drawnAdvance(*face, family, font.bold, font.italic, nextCodePoint(text, pos));
    return toPoints(font, *face, units);
}

LineMetrics lineMetrics(const Font& font) {
    const auto face = faceOf(font);
    return {toPoints(font, *face, face->ascent), toPoints(font, *face, face->descent),
            toPoints(font, *face, face->ascent + face->descent)};
}

double averageCharWidth(const Font& font) {
    const auto face = faceOf(font);
    std::int64_t units = 0;
    for (char32_t c = 'A'; c <= 'Z'; ++c) units += face->advance(c) + face->advance(c - 'A' + 'a');
    return toPoints(font, *face, static_cast<double>(units) / 52.0);
}

double dialogUnitsX(const Font& windowFont, double points) {
    return points * 4.0 / averageCharWidth(windowFont);
}

double dialogUnitsY(const Font& windowFont, double points) {
    return points * 8.0 / lineMetrics(windowFont).lineHeight;
}

}  // namespace rt
