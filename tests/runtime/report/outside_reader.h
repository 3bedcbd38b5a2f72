#pragma once
// Reading page files as an outsider does: libwmf's wmf2svg turns a page
// file into SVG, and the text it draws is read back from the SVG.

#include <string>
#include <vector>

namespace vlmtest {

// One character wmf2svg drew: its text (UTF-8) and where, in SVG units.
struct SvgChar {
    std::string text;
    double x = 0;
    double y = 0;
};

// Converts the page file with wmf2svg and returns the characters it drew,
// in drawing order. Fails the test (and returns none) when wmf2svg is
// missing or fails.
std::vector<SvgChar> charsDrawnByWmf2svg(const std::string& wmfPath, const std::string& svgPath);

}  // namespace vlmtest
