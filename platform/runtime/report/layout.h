#pragma once
// Report structures as data: the paper, the print area, the page header and
// footer and the named detail bands with their controls. A procedure declares
// its structure beside its code and opens an rt::Report on it.
//
// All measures are thousandths of an inch.

#include <optional>
#include <string>
#include <vector>

#include "runtime/report/control.h"

namespace rt {

struct ReportBand {
    std::string name{};
    // Header and footer: the band's place on the page. Detail bands: an
    // offset of the band's contents from the place the engine gives it.
    int x = 0;
    int y = 0;
    int width = 0;   // 0: the width of the print area
    int height = 0;  // 0: as tall as its controls reach
    // The least height when closed-up lines shrink the band.
    int minHeight = 0;
    // Bands that stand side by side: consecutive prints fill a row from left
    // to right while they fit the print area's width, then start a new row.
    bool across = false;
    // A new page begins after the band.
    bool pageBreakAfter = false;
    // A detail band that prints at its own place on the page (x and y from
    // the page's top-left corner) rather than below the last band: the bands
    // after it go on where they would have. Printed again on the same page,
    // it is drawn over itself: the page shows it once, with the values of its
    // last print.
    bool fixed = false;
    ReportFont font{};
    Colour background = kNoColour;
    std::vector<ReportControl> controls{};
};

// Paper in portrait measures; the layout's `landscape` turns it.
struct PaperSize {
    int width = 8500;
    int height = 11000;
};
inline constexpr PaperSize kLetter{8500, 11000};
inline constexpr PaperSize kLegal{8500, 14000};

struct ReportLayout {
    PaperSize paper = kLetter;
    bool landscape = false;
    ReportBox area{};  // the print area of the detail bands, on the page
    ReportFont font{"Arial", 10, kRegular, kBlack};
    std::optional<ReportBand> header{};  // printed at the top of every page
    std::optional<ReportBand> footer{};  // printed when a page ends
    std::vector<ReportBand> bands{};     // the detail bands
    std::string title{};                 // the print job's name
    int copies = 1;
    bool collate = false;
};

}  // namespace rt

namespace rt {

// Turns a portrait layout to landscape as the reports do it: the paper's
// long side goes across; the print area becomes wider and shorter by the
// difference of the paper's sides (2500 on letter paper) and the page footer
// moves up by as much; every band's and control's horizontal position, and
// every width above 10, is multiplied by 1.3 (half away from zero), except
// that the page header and the fixed bands keep their own position. A layout already in
// landscape stays as it is.
void turnLandscape(ReportLayout& layout);

}  // namespace rt
