#pragma once
// Laying out one band and painting it onto a page: values are read, texts
// formatted and wrapped, closed-up lines and growing text boxes move the
// controls below them, and the band's printed height is known before it is
// placed.

#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "runtime/report/draw_font.h"
#include "runtime/report/layout.h"
#include "runtime/report/page.h"

namespace rt {

// Fonts resolved once per report.
class FontCache {
public:
    const DrawFont& get(const ReportFont& font);

private:
    std::map<std::tuple<std::string, double, unsigned, Colour>, DrawFont> fonts_;
};

// A control as it will print: its final box (band coordinates, width
// resolved) and its text lines.
struct LaidControl {
    const ReportControl* control = nullptr;
    const DrawFont* font = nullptr;
    ReportBox box;
    std::vector<std::string> lines;
    bool checked = false;
};

struct LaidBand {
    const ReportBand* band = nullptr;
    int width = 0;
    int height = 0;
    std::vector<LaidControl> controls;
};

// `groupHidden` tells whether the group of that use name is hidden;
// `areaWidth` is the print area's width (for bands without a width).
LaidBand layBand(const ReportBand& band, const ReportFont& reportFont, int areaWidth, FontCache& fonts,
                 const std::function<bool(const std::string&)>& groupHidden);

// Paints a laid band at (x, y) on the page, moved by the band's own x and y
// (for a page header or footer, x and y are 0 and the band's own x and y
// are its place on the page).
void paintBand(const LaidBand& band, int x, int y, int pageNumber, PageDrawing& page);

}  // namespace rt
