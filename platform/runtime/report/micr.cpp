// E-13B glyph outlines.
//
// Glyphs are drawn on the E-13B grid of 0.013 inch (at 12 points): nine
// squares high (all but the on-us and dash symbols fill them), four to seven
// wide, from strokes (rectangles) that overlap where they join. Vertical
// strokes are heavier in the lower half, as the style has them.

#include "runtime/report/micr.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <string>

#include "runtime/utf8.h"

namespace rt {

namespace {

struct Stroke {
    double x0, y0, x1, y1;  // grid squares, y from the top of the glyph
};

struct Glyph {
    char ch;
    std::vector<Stroke> strokes;
};

const std::array<Glyph, 14>& glyphs() {
    static const std::array<Glyph, 14> table{{
        {'0', {{0, 0, 5, 1.3}, {0, 0, 1.3, 9}, {3.7, 0, 5, 9}, {0, 7.7, 5, 9}}},
        {'1', {{0.6, 0, 3.2, 1.3}, {1.9, 0, 3.2, 6}, {1.4, 5.4, 5, 9}}},
        {'2', {{0, 0, 5, 1.3}, {3.7, 0, 5, 5}, {0, 3.7, 5, 5}, {0, 3.7, 2, 9}, {0, 7.7, 5.4, 9}}},
        {'3', {{0.4, 0, 4.4, 1.3}, {3.1, 0, 4.4, 5}, {1.4, 3.7, 5, 5}, {3, 3.7, 5, 9}, {0, 7.7, 5, 9}}},
        {'4', {{0, 0, 1.3, 6.5}, {0, 5.2, 6, 6.5}, {3, 2, 5, 9}}},
        {'5', {{0, 0, 5, 1.3}, {0, 0, 1.3, 5}, {0, 3.7, 5, 5}, {3, 3.7, 5, 9}, {0, 7.7, 5, 9}}},
        {'6', {{0, 0, 4, 1.3}, {0, 0, 1.3, 9}, {0, 3.7, 5, 5}, {3, 3.7, 5, 9}, {0, 7.7, 5, 9}}},
        {'7', {{0, 0, 5, 1.3}, {3.7, 0, 5, 4.3}, {2, 3, 5, 4.3}, {2, 3, 4, 9}}},
        // clang-format off
        {'8', {{0.5, 0, 4.5, 1.3}, {0.5, 0, 1.8, 5}, {3.2, 0, 4.5, 5}, {0, 3.7, 5, 5},
               {0, 3.7, 2, 9}, {3, 3.7, 5, 9}, {0, 7.7, 5, 9}}},
        // clang-format on
        {'9', {{0, 0, 5, 1.3}, {0, 0, 1.3, 5}, {0, 3.7, 5, 5}, {3.7, 0, 5, 5}, {3, 3.7, 5, 9}, {1.6, 7.7, 5, 9}}},
        // Transit: a bar the full height and two squares stacked beside it.
        {'A', {{0, 0, 1.3, 9}, {2.6, 0, 5.2, 2.8}, {2.6, 6.2, 5.2, 9}}},
        // Amount: two bars at different heights around a pair of squares.
        {'B', {{0, 2.2, 1.3, 9}, {2.3, 1.2, 4.3, 3.2}, {2.3, 5.8, 4.3, 7.8}, {5.3, 0, 6.6, 6.8}}},
        // On-us: a broken bar and a square beside its upper part.
        {'C', {{0, 0.5, 1.3, 4}, {0, 5, 1.3, 8.5}, {2.6, 0.5, 5.2, 3.3}}},
        // Dash: two short strokes side by side at mid height.
        {'D', {{0, 3.8, 2.6, 5.2}, {3.6, 3.8, 6.2, 5.2}}},
    }};
    return table;
}

double gridSquare(double points) { return 13.0 * points / 12.0; }

}  // namespace

bool isMicrFont(std::string_view fontName) {
    while (!fontName.empty() && fontName.front() == ' ') fontName.remove_prefix(1);
    while (!fontName.empty() && fontName.back() == ' ') fontName.remove_suffix(1);
    return fontName.size() == kMicrFontName.size() &&
           std::equal(fontName.begin(), fontName.end(), kMicrFontName.begin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
           });
}

int micrAdvance(double points) { return static_cast<int>(std::lround(125.0 * points / 12.0)); }
int micrAscent(double points) { return static_cast<int>(std::lround(10 * gridSquare(points))); }
int micrDescent(double points) { return static_cast<int>(std::lround(2 * gridSquare(points))); }

std::vector<PagePolygon> micrGlyphs(std::string_view text, int x, int y, double points, Colour colour) {
    const double square = gridSquare(points);
    const double pitch = 125.0 * points / 12.0;
    std::vector<PagePolygon> out;
    std::size_t pos = 0;
    for (int k = 0; pos < text.size(); ++k) {
        const char32_t c = nextCodePoint(text, pos);
        const auto* g =
            std::find_if(glyphs().begin(), glyphs().end(), [c](const Glyph& gl) { return char32_t(gl.ch) == c; });
        if (g == glyphs().end()) continue;
        double glyphWidth = 0;
        for (const Stroke& s : g->strokes) glyphWidth = std::max(glyphWidth, s.x1);
        const double left = x + k * pitch + (pitch - glyphWidth * square) / 2;
        const double top = y - 9 * square;
        auto px = [&](double gx) { return static_cast<int>(std::lround(left + gx * square)); };
        auto py = [&](double gy) { return static_cast<int>(std::lround(top + gy * square)); };
        for (const Stroke& s : g->strokes)
            out.push_back(
                {{{px(s.x0), py(s.y0)}, {px(s.x1), py(s.y0)}, {px(s.x1), py(s.y1)}, {px(s.x0), py(s.y1)}}, colour});
    }
    return out;
}

}  // namespace rt
