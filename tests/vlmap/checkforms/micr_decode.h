#pragma once
// Reading an E-13B MICR line back from a PDF page by an outside path:
// pdftocairo draws the page as SVG, the glyphs' black rectangles are found
// outside the SVG's font definitions, each is put in its 1/8 inch cell counted
// from 5/16 inch of the page's right edge (as a reader/sorter counts them),
// and a glyph's shape is its parts on the 0.013 inch grid.

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace checkformtest {

// Measures in thousandths of an inch.
inline constexpr double kCell = 125;
inline constexpr double kSquare = 13;
inline constexpr double kPageWidth = 8500;
inline constexpr double kFirstPositionRight = kPageWidth - 312.5;  // 5/16 inch from the right edge

struct Rect {
    double left, top, right, bottom;
};

// The black filled paths of an SVG page outside its definitions, as their
// bounding boxes in thousandths.
std::vector<Rect> blackFills(const std::string& svgFile);

// A glyph read from its cell.
struct Glyph {
    int position;  // counted from the right, from 1
    std::vector<Rect> parts;
    Rect box{1e9, 1e9, -1e9, -1e9};
};
using Cells = std::map<int, Glyph, std::greater<int>>;

// The rectangles within the MICR band whose glyphs stand on `baseline`, by cell.
Cells cells(const std::vector<Rect>& fills, double baseline);
// A glyph's shape, wherever it stands: its parts in half squares from its box's corner.
std::string shapeOf(const Glyph& g);
// Page `page` of `pdf` as SVG beside it, named `name`.svg.
std::string svgOf(const std::string& pdf, const std::string& name, int page = 1);
// The symbols of the cells, from the leftmost: a cell without a glyph is a
// blank, a glyph of none of `shapes` "?".
std::string decodeLine(const Cells& read, const std::map<std::string, char>& shapes);

}  // namespace checkformtest
