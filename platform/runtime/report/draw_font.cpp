// Measuring report text with the shipped faces.

#include "runtime/report/draw_font.h"

#include <cmath>

#include "runtime/fonts/font_fallback.h"
#include "runtime/fonts/font_names.h"
#include "runtime/report/micr.h"
#include "runtime/text.h"
#include "runtime/utf8.h"

namespace rt {

DrawFont::DrawFont(const ReportFont& font) : colour_(font.colour.value_or(kBlack)), points_(font.size) {
    const unsigned style = font.style.value_or(kRegular);
    page_.height = static_cast<int>(std::lround(points_ * 1000.0 / 72.0));
    page_.bold = style & kBold;
    page_.italic = style & kItalic;
    page_.underline = style & kUnderline;
    if (isMicrFont(font.name)) {
        page_.family = std::string(kMicrFontName);
        ascent_ = micrAscent(points_);
        lineHeight_ = ascent_ + micrDescent(points_);
        return;
    }
    page_.family = shippedFamily(font.name);
    face_ = faceMetrics(shippedFontFile(page_.family, page_.bold, page_.italic));
    ascent_ = static_cast<int>(std::lround(toThousandths(face_->ascent)));
    lineHeight_ = static_cast<int>(std::lround(toThousandths(face_->ascent + face_->descent)));
}

double DrawFont::advance(char32_t c) const {
    return drawnAdvance(*face_, page_.family, page_.bold, page_.italic, c);
}

double DrawFont::toThousandths(double designUnits) const {
    return designUnits * points_ / face_->unitsPerEm * 1000.0 / 72.0;
}

std::vector<int> DrawFont::advances(std::string_view text) const {
    std::vector<int> out;
    measure(text, out);
    return out;
}

int DrawFont::width(std::string_view text) const {
    if (!face_) return static_cast<int>(charCount(text)) * micrAdvance(points_);
    double units = 0;
    for (std::size_t pos = 0; pos < text.size();) units += advance(nextCodePoint(text, pos));
    return static_cast<int>(std::lround(toThousandths(units)));
}

// The width sums the characters' design units, as width() does; each
// advance rounds the running total in thousandths.
int DrawFont::measure(std::string_view text, std::vector<int>& advances) const {
    advances.clear();
    advances.reserve(text.size());
    double units = 0, total = 0;
    long placed = 0;
    for (std::size_t pos = 0; pos < text.size();) {
        const char32_t c = nextCodePoint(text, pos);
        if (face_) {
            const double a = advance(c);
            units += a;
            total += toThousandths(a);
        } else {
            total += micrAdvance(points_);
        }
        const long end = std::lround(total);
        advances.push_back(static_cast<int>(end - placed));
        placed = end;
    }
    if (!face_) return static_cast<int>(advances.size()) * micrAdvance(points_);
    return static_cast<int>(std::lround(toThousandths(units)));
}

int DrawFont::pictureWidth(int count, bool digits) const {
    if (!face_) return count * micrAdvance(points_);
    double each = face_->advance('0');
    if (!digits) {
        double letters = 0;
        for (char32_t c = 'A'; c <= 'Z'; ++c) letters += face_->advance(c) + face_->advance(c - 'A' + 'a');
        each = letters / 52;
    }
    return static_cast<int>(std::lround(toThousandths(each * count)));
}

}  // namespace rt
