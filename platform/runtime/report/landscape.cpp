// Turning a report layout to landscape.

#include "runtime/report/layout.h"

namespace rt {

namespace {

int wider(int v) { return (v * 13 + (v >= 0 ? 5 : -5)) / 10; }

void widen(ReportBand& band, bool movesItself) {
    if (movesItself) band.x = wider(band.x);
    if (band.width > 10) band.width = wider(band.width);
    for (ReportControl& c : band.controls) {
        c.box.x = wider(c.box.x);
        if (c.box.width > 10) c.box.width = wider(c.box.width);
    }
}

}  // namespace

void turnLandscape(ReportLayout& layout) {
    if (layout.landscape) return;
    layout.landscape = true;
    const int difference = layout.paper.height - layout.paper.width;
    layout.area.width += difference;
    layout.area.height -= difference;
    if (layout.header) widen(*layout.header, false);
    if (layout.footer) {
        layout.footer->y -= difference;
        widen(*layout.footer, true);
    }
    for (ReportBand& band : layout.bands) widen(band, !band.fixed);
}

}  // namespace rt
