#pragma once
// One page as drawn: text runs, lines, rectangles, polygons and bitmaps in
// page coordinates (thousandths of an inch from the top-left corner). The
// engine paints bands into it, the page file holds it, and reading a page
// file gives it back.

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "runtime/report/control.h"

namespace rt {

// A font as drawn: the shipped family, the character height in thousandths
// of an inch (the em, as a Windows font's negative height) and the style.
struct PageFont {
    std::string family;
    int height = 0;
    bool bold = false;
    bool italic = false;
    bool underline = false;

    friend bool operator==(const PageFont&, const PageFont&) = default;
};

// Text on one line, its baseline starting at (x, y). `advances` holds each
// character's advance; `clip`, when set, is the box the text is cut to.
struct PageText {
    int x = 0;
    int y = 0;
    std::string text;  // UTF-8
    PageFont font;
    Colour colour = kBlack;
    std::vector<int> advances;
    std::optional<ReportBox> clip;

    friend bool operator==(const PageText&, const PageText&) = default;
};

struct PageLine {
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    int width = 0;
    Colour colour = kBlack;

    friend bool operator==(const PageLine&, const PageLine&) = default;
};

// A rectangle with a border centred on its edges (width 0: none) and a fill.
struct PageRect {
    ReportBox box;
    int border = 0;
    Colour borderColour = kNoColour;
    Colour fill = kNoColour;

    friend bool operator==(const PageRect&, const PageRect&) = default;
};

// A filled polygon without border (the MICR glyphs).
struct PagePolygon {
    struct Point {
        int x = 0, y = 0;
        friend bool operator==(const Point&, const Point&) = default;
    };
    std::vector<Point> points;
    Colour fill = kBlack;

    friend bool operator==(const PagePolygon&, const PagePolygon&) = default;
};

struct PageBitmap {
    ReportBox box;
    ReportBitmap bitmap;

    friend bool operator==(const PageBitmap& a, const PageBitmap& b) {
        return a.box == b.box && a.bitmap.width == b.bitmap.width && a.bitmap.height == b.bitmap.height &&
               a.bitmap.rgb == b.bitmap.rgb;
    }
};

using PageItem = std::variant<PageText, PageLine, PageRect, PagePolygon, PageBitmap>;

struct PageDrawing {
    int width = 0;  // the paper as printed (landscape: the long side across)
    int height = 0;
    std::vector<PageItem> items{};  // in drawing order
};

}  // namespace rt
