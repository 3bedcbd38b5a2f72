#include "micr_decode.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include <gtest/gtest.h>

#include "../frame/pdf/pdf_tools.h"

namespace checkformtest {

namespace fs = std::filesystem;

// The black filled paths of the page outside the SVG's definitions (the
// glyphs of fonts live there), as their bounding boxes in thousandths.
std::vector<Rect> blackFills(const std::string& svgFile) {
    std::ifstream in(svgFile);
    std::stringstream text;
    text << in.rdbuf();
    std::string svg = text.str();
    const auto defsEnd = svg.find("</defs>");
    if (defsEnd != std::string::npos) svg.erase(0, defsEnd);
    std::vector<Rect> out;
    const std::regex path(R"re(<path[^>]*fill:rgb\(0%,\s*0%,\s*0%\)[^>]*d="([^"]*)"[^>]*/>)re");
    const std::regex number(R"(-?\d+(\.\d+)?)");
    for (auto it = std::sregex_iterator(svg.begin(), svg.end(), path); it != std::sregex_iterator(); ++it) {
        const std::string d = (*it)[1];
        std::vector<double> values;
        for (auto n = std::sregex_iterator(d.begin(), d.end(), number); n != std::sregex_iterator(); ++n)
            values.push_back(std::stod((*n)[0]));
        if (values.size() < 4) continue;
        Rect r{1e9, 1e9, -1e9, -1e9};
        for (std::size_t i = 0; i + 1 < values.size(); i += 2) {
            r.left = std::min(r.left, values[i] * 1000 / 72);
            r.right = std::max(r.right, values[i] * 1000 / 72);
            r.top = std::min(r.top, values[i + 1] * 1000 / 72);
            r.bottom = std::max(r.bottom, values[i + 1] * 1000 / 72);
        }
        out.push_back(r);
    }
    return out;
}

// The rectangles within the MICR band at `baseline`, by cell.
Cells cells(const std::vector<Rect>& fills, double baseline) {
    Cells glyphs;
    for (const Rect& r : fills) {
        if (r.bottom > baseline + 5 || r.top < baseline - 9 * kSquare - 5) continue;
        const double centre = (r.left + r.right) / 2;
        const int position = static_cast<int>(std::ceil((kFirstPositionRight - centre) / kCell));
        Glyph& g = glyphs[position];
        g.position = position;
        g.parts.push_back(r);
        g.box = {std::min(g.box.left, r.left), std::min(g.box.top, r.top), std::max(g.box.right, r.right),
                 std::max(g.box.bottom, r.bottom)};
    }
    return glyphs;
}

// A glyph's shape, independent of where it stands: its parts in squares from
// its bounding box's top-left corner.
std::string shapeOf(const Glyph& g) {
    std::vector<std::string> parts;
    for (const Rect& r : g.parts) {
        auto sq = [](double v) { return std::to_string(static_cast<int>(std::lround(v * 2 / kSquare))); };
        parts.push_back(sq(r.left - g.box.left) + "," + sq(r.top - g.box.top) + "," + sq(r.right - g.box.left) +
                        "," + sq(r.bottom - g.box.top));
    }
    std::sort(parts.begin(), parts.end());
    std::string shape;
    for (const std::string& p : parts) shape += p + ";";
    return shape;
}

// The page of `pdf` as SVG, by pdftocairo.
std::string svgOf(const std::string& pdf, const std::string& name, int page) {
    const std::string svg = (fs::path(pdf).parent_path() / (name + ".svg")).string();
    const pdftest::ToolRun run = pdftest::runTool({"pdftocairo", "-svg", "-f", std::to_string(page), "-l", std::to_string(page), pdf, svg});
    EXPECT_EQ(run.status, 0) << run.output;
    return svg;
}


std::string decodeLine(const Cells& read, const std::map<std::string, char>& shapes) {
    std::string line;
    if (read.empty()) return line;
    for (int position = read.begin()->first; position >= read.rbegin()->first; --position) {
        const auto g = read.find(position);
        const auto s = g == read.end() ? shapes.end() : shapes.find(shapeOf(g->second));
        line += g == read.end() ? ' ' : s == shapes.end() ? '?' : s->second;
    }
    return line;
}

}  // namespace checkformtest
