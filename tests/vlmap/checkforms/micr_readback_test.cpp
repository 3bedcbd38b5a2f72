// The magnetic check's MICR line read back from the pass PDF by an outside
// path: pdftocairo draws the page as SVG, and the decoder (micr_decode.h) finds the
// glyphs' rectangles, puts each in its 1/8 inch cell counted from the right
// edge of the check (as a reader/sorter counts them) and measures each glyph
// on the 0.013 inch grid.
//
// Reference for the E-13B measures (published, not taken from our glyphs):
// - every character stands in a cell of exactly 1/8 inch, and the positions
//   of the line are counted in cells from 5/16 inch of the document's right
//   edge (cheapchecks.org, "MICR Spec Sheet"; ANSI X9 check layout);
// - characters are designed on a matrix of 0.013 inch squares, 9 squares
//   high and at most 7 wide; the narrowest character is 4 squares wide; all
//   characters but the on-us and dash symbols are 9 squares (0.117 inch)
//   tall (burtonmicr.com, "The E-13B (U.S.) MICR Standard Font").

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>

#include "../frame/pdf/pdf_tools.h"
#include "check_forms_fixture.h"
#include "micr_decode.h"
#include "suite/data/check_files.h"
#include "suite/data/globals.h"
#include "vlmap/checkforms/form_globals.h"
#include "vlmap/checkforms/laser_forms.h"

namespace checkformtest {
namespace {

namespace fs = std::filesystem;

struct Reference {
    char symbol;
    int minWidth, maxWidth;  // squares
    int minHeight, maxHeight;
};
// The published measures as a table: digits, transit and amount symbols are
// 9 squares tall; on-us and dash are shorter; every width is 4 to 7 squares.
const std::map<char, Reference>& references() {
    static const std::map<char, Reference> table = [] {
        std::map<char, Reference> t;
        for (char c : std::string("0123456789AB")) t[c] = {c, 4, 7, 9, 9};
        for (char c : std::string("CD")) t[c] = {c, 4, 7, 1, 8};
        return t;
    }();
    return table;
}

int squares(double length) { return static_cast<int>(std::lround(length / kSquare)); }

void setMicrLine(const std::string& line) {
    ASSERT_EQ(APCP.OPEN(), 0);
    APCP.SET();
    ASSERT_EQ(APCP.NEXT(), 0);
    APCP.MICRLine = line;
    ASSERT_EQ(APCP.PUT(), 0);
    APCP.CLOSE();
}

// The check's number, as long as the builder makes it, and its MICR line.
void setLongNumber(const std::string& number) {
    ASSERT_EQ(APCP.OPEN(), 0);
    APCP.SET();
    ASSERT_EQ(APCP.NEXT(), 0);
    APCP.CheckNumber = number;
    APCP.LongCheckNumber = number;
    APCP.MICRLine = "C" + number + "C A123456780A9999999C";
    ASSERT_EQ(APCP.PUT(), 0);
    APCP.CLOSE();
}

bool routingCheckDigitHolds(const std::string& routing) {
    if (routing.size() != 9) return false;
    const int weights[] = {3, 7, 1, 3, 7, 1, 3, 7, 1};
    int sum = 0;
    for (int i = 0; i < 9; ++i) sum += (routing[i] - '0') * weights[i];
    return sum % 10 == 0;
}

TEST_F(CheckFormsTest, TheMicrLineReadsBackFromThePdfAsTheCheckPrintRowHasIt) {
    vlmap::CheckFormatCode = "Magnetic";
    company(1, 0, 3);  // Highest: the face starts at the top of the print area
    // The 9085 face's MICR line stands at 2761 in the face, which starts at the
    // print area's top (194); its glyphs' baseline is one line of the MICR
    // font's ascent below.
    const double baseline = 194 + 2761 + 130;

    // Calibration: the fourteen characters, to learn their shapes.
    fill({Row::TradeFullStub});
    setMicrLine("0123456789ABCD");
    printRun(vlmap::PrintAPLaser, true);
    const auto known = cells(blackFills(svgOf(checksPdf(), "calibration")), baseline);
    ASSERT_EQ(known.size(), 14u);
    std::map<std::string, char> shapes;
    const std::string alphabet = "0123456789ABCD";
    std::size_t i = 0;
    for (const auto& [position, glyph] : known) {
        const char symbol = alphabet[i++];
        SCOPED_TRACE(std::string("symbol ") + symbol);
        const Reference& ref = references().at(symbol);
        EXPECT_GE(squares(glyph.box.right - glyph.box.left), ref.minWidth);
        EXPECT_LE(squares(glyph.box.right - glyph.box.left), ref.maxWidth);
        EXPECT_GE(squares(glyph.box.bottom - glyph.box.top), ref.minHeight);
        EXPECT_LE(squares(glyph.box.bottom - glyph.box.top), ref.maxHeight);
        EXPECT_TRUE(shapes.emplace(shapeOf(glyph), symbol).second) << "two symbols of one shape";
    }

    // A line as a reader reads it: the symbol of each position.
    auto readLine = [&](const std::string& name, std::string& line) {
        std::map<int, char> symbolAt;
        line.clear();
        const auto read = cells(blackFills(svgOf(checksPdf(), name)), baseline);
        EXPECT_FALSE(read.empty());
        if (read.empty()) return symbolAt;
        for (int position = read.begin()->first; position >= read.rbegin()->first; --position) {
            const auto g = read.find(position);
            if (g == read.end()) {
                line += ' ';
                continue;
            }
            const auto s = shapes.find(shapeOf(g->second));
            EXPECT_NE(s, shapes.end()) << "no E-13B character at position " << position;
            if (s == shapes.end()) continue;
            line += s->second;
            symbolAt[position] = s->second;
            // The glyph stands within its cell, within 1/16 inch of its centre.
            const double cellCentre = kFirstPositionRight - kCell * (position - 0.5);
            EXPECT_LE(std::abs((g->second.box.left + g->second.box.right) / 2 - cellCentre), 62.5) << position;
        }
        return symbolAt;
    };
    // The transit symbols stand in positions 43 and 33, the routing number
    // between them.
    auto expectTransitField = [](std::map<int, char>& symbolAt) {
        EXPECT_EQ(symbolAt[43], 'A');
        EXPECT_EQ(symbolAt[33], 'A');
        std::string routing;
        for (int position = 42; position > 33; --position) routing += symbolAt[position];
        EXPECT_EQ(routing, "123456780");
        EXPECT_TRUE(routingCheckDigitHolds(routing));
    };

    // The check's own line, with a six-character long check number.
    fill({Row::TradeFullStub});
    printRun(vlmap::PrintAPLaser, true);
    std::string line;
    std::map<int, char> symbolAt = readLine("check", line);
    EXPECT_EQ(line, "C001001C A123456780A9999999C");
    expectTransitField(symbolAt);

    // A longer number starts the line further left: the transit field keeps
    // its positions.
    for (const std::string number : {"1234567", "123456789012345"}) {
        SCOPED_TRACE(number);
        fill({Row::TradeFullStub});
        setLongNumber(number);
        printRun(vlmap::PrintAPLaser, true);
        std::map<int, char> longer = readLine("check-" + number, line);
        EXPECT_EQ(line, "C" + number + "C A123456780A9999999C");
        expectTransitField(longer);
    }

    // The words of the amount are text a reader finds.
    EXPECT_NE(pdftest::pageText(checksPdf(), 1).find("One Thousand Two Hundred Thirty-Four and 56/100 Dollars"),
              std::string::npos);
}

}  // namespace
}  // namespace checkformtest
