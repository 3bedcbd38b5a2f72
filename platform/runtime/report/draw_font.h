#pragma once
// A report font resolved for drawing: the shipped face that stands in for
// the layout's font name, its measures in thousandths of an inch, and the
// font as the page file names it.

#include <memory>
#include <string_view>
#include <vector>

#include "runtime/fonts/face_metrics.h"
#include "runtime/report/page.h"

namespace rt {

class DrawFont {
public:
    // `font` has every part set (a report's font laid under the band's and
    // the control's). Throws FontError when the face cannot be read.
    explicit DrawFont(const ReportFont& font);

    const PageFont& pageFont() const { return page_; }
    Colour colour() const { return colour_; }
    double points() const { return points_; }
    bool micr() const { return !face_; }

    int ascent() const { return ascent_; }
    int lineHeight() const { return lineHeight_; }
    int width(std::string_view text) const;
    // Each character's advance, rounded so that they add up to width().
    std::vector<int> advances(std::string_view text) const;
    // Both at once, each character measured once: the width, and the
    // advances into `advances`.
    int measure(std::string_view text, std::vector<int>& advances) const;
    // The width of `count` characters of a picture: digits for numbers,
    // dates and times, average letters for text.
    int pictureWidth(int count, bool digits) const;

private:
    // A character's advance in the face's design units, also when an
    // installed font draws it in the face's place.
    double advance(char32_t c) const;
    double toThousandths(double designUnits) const;

    std::shared_ptr<const FaceMetrics> face_;  // none for the MICR font
    PageFont page_;
    Colour colour_ = kBlack;
    double points_ = 0;
    int ascent_ = 0;
    int lineHeight_ = 0;
};

}  // namespace rt
