// The laser and blank-stock forms over their format codes: the sheets of each
// family, the magnetic groups, the 9209 moves and the print height.

#include <filesystem>
#include <regex>

#include "check_forms_fixture.h"
#include "runtime/ini.h"
#include "suite/data/check_files.h"
#include "suite/data/globals.h"
#include "runtime/ui/scripted_user.h"
#include "vlmap/checkforms/form_globals.h"
#include "vlmap/checkforms/form_settings.h"
#include "vlmap/checkforms/laser_forms.h"

namespace checkformtest {
namespace {

struct Code {
    const char* code;
    const char* golden;
    void (*procedure)();
    int extraPages;  // blank stock ends each pass with a page of its own
};
const Code kCodes[] = {
    {"9039", "laser-9039", vlmap::PrintAPLaser, 0},
    {"9039L", "laser-9039L", vlmap::PrintAPLaser, 0},
    {"Magnetic-C", "laser-magnetic-c", vlmap::PrintAPLaser, 0},
    {"9085", "laser-9085", vlmap::PrintAPLaser, 0},
    {"9209", "laser-9209", vlmap::PrintAPLaser, 0},
    {"Magnetic", "laser-magnetic", vlmap::PrintAPLaser, 0},
    {"9099", "laser-9099", vlmap::PrintAPLaser, 0},
    {"Magnetic-B", "laser-magnetic-b", vlmap::PrintAPLaser, 0},
    {"9039(b)", "blank-9039", vlmap::PrintAPLaserBlank, 1},
    {"9085(b)", "blank-9085", vlmap::PrintAPLaserBlank, 1},
    {"9099(b)", "blank-9099", vlmap::PrintAPLaserBlank, 1},
};

int polygons(const std::string& dump) {
    int n = 0;
    for (std::size_t at = dump.find("\npolygon "); at != std::string::npos; at = dump.find("\npolygon ", at + 1)) ++n;
    return n;
}

// The y of the first (or the last) text line drawing `text`, -1 without one.
int yOf(const std::string& dump, const std::string& text, bool last = false) {
    const std::vector<std::string> lines = linesShowing(dump, text);
    std::smatch m;
    if (lines.empty() || !std::regex_search(last ? lines.back() : lines.front(), m,
                                            std::regex(R"(^text -?\d+,(-?\d+) )")))
        return -1;
    return std::stoi(m[1]);
}

TEST_F(CheckFormsTest, EveryLaserCodePrintsItsFamilysSheetPerRow) {
    for (const Code& c : kCodes) {
        SCOPED_TRACE(c.code);
        vlmap::CheckFormatCode = c.code;
        expectGoldenPages(c.golden, checkAndVoucherPages(c.procedure, 4 + c.extraPages, 1 + c.extraPages));
    }
}

TEST_F(CheckFormsTest, OnlyTheMagneticCodesPrintTheMicrGroups) {
    fill({Row::TradeFullStub, Row::VoidCheck});
    for (const Code& c : kCodes) {
        SCOPED_TRACE(c.code);
        vlmap::CheckFormatCode = c.code;
        const std::vector<std::string> pages = previewPages(c.procedure, 2 + c.extraPages);
        const std::string code = c.code;
        const bool magnetic = code.starts_with("Magnetic");
        EXPECT_EQ(polygons(pages[0]) > 0, magnetic);
        EXPECT_EQ(countOf(pages[0], "AUTHORIZED SIGNATURE"), magnetic ? 1 : 0);
        EXPECT_EQ(countOf(pages[0], "First Prairie Bank"), magnetic ? 1 : 0);
        EXPECT_EQ(countOf(pages[1], "First Prairie Bank"), magnetic ? 1 : 0);  // the void group's bank block
        // Only "Magnetic" heads both stubs with the company name; the group adds one more.
        EXPECT_EQ(countOf(pages[0], "Harbor Ridge Builders"), code == "Magnetic" ? 3 : magnetic ? 1 : 0);
    }
}

TEST_F(CheckFormsTest, The9209CodeMovesThe9085FacesFields) {
    fill({Row::TradeFullStub, Row::VoidCheck});
    vlmap::CheckFormatCode = "9085";
    const std::vector<std::string> plain = previewPages(vlmap::PrintAPLaser, 2);
    vlmap::CheckFormatCode = "9209";
    const std::vector<std::string> moved = previewPages(vlmap::PrintAPLaser, 2);
    // The face comes first on the sheet: its top is the print area's top
    // below the lead of two lines.
    const int faceTop = yOf(plain[0], "1001") - 552;
    EXPECT_EQ(yOf(moved[0], "$1,234.56"), faceTop + 750 + (yOf(plain[0], "$1,234.56") - faceTop - 1198));
    EXPECT_LT(yOf(moved[0], "1001"), yOf(plain[0], "1001"));
    EXPECT_EQ(yOf(moved[0], "1001") - yOf(plain[0], "1001"), 70 - 552);
    EXPECT_EQ(yOf(moved[0], "One Thousand Two Hundred Thirty-Four and 56/100 Dollars") -
                  yOf(plain[0], "One Thousand Two Hundred Thirty-Four and 56/100 Dollars"),
              1198 - 854);
    EXPECT_EQ(yOf(moved[1], "VOID**VOID**VOID**") - yOf(plain[1], "VOID**VOID**VOID**"), 938 - 594);
    EXPECT_EQ(yOf(moved[1], "12/14/26") - yOf(plain[1], "12/14/26"), 750 - 1198);
}

TEST_F(CheckFormsTest, ThePrintHeightMovesTheWholeSheetOneLinePerStep) {
    fill({Row::TradeFullStub});
    vlmap::CheckFormatCode = "9085";
    // SYS:LaserPrintHeight 3 Highest, 1 Higher, 0 Normal, 2 Lower, 4 Lowest.
    std::vector<int> tops;
    for (int setting : {3, 1, 0, 2, 4}) {
        company(1, 0, setting);
        tops.push_back(yOf(previewPages(vlmap::PrintAPLaser, 1)[0], "Acme Concrete Supply"));
    }
    const int line = tops[1] - tops[0];
    EXPECT_GT(line, 100);
    for (std::size_t i = 1; i < tops.size(); ++i) EXPECT_EQ(tops[i] - tops[i - 1], line) << i;
    EXPECT_EQ(vlmap::PRINTHEIGHT.str(), "Lowest");
    // A setting out of range keeps the height the check-run window chose.
    company(1, 0, 5);
    vlmap::PRINTHEIGHT = "Higher";
    EXPECT_EQ(yOf(previewPages(vlmap::PrintAPLaser, 1)[0], "Acme Concrete Supply"), tops[1]);
}

TEST_F(CheckFormsTest, OnBlankStockTheLowestHeightPushesAFullStubSheetOntoASecondPage) {
    fill({Row::TradeFullStub});
    vlmap::CheckFormatCode = "9039(b)";
    company(1, 0, 2);  // Lower: the sheet still fits
    EXPECT_EQ(previewPages(vlmap::PrintAPLaserBlank, 2).size(), 2u);
    company(1, 0, 4);  // Lowest: its last stub goes to the next page
    const std::vector<std::string> pages = previewPages(vlmap::PrintAPLaserBlank, 3);
    ASSERT_EQ(pages.size(), 3u);
    EXPECT_EQ(countOf(pages[0], "(123) Acme Concrete Supply"), 1);
    EXPECT_EQ(countOf(pages[1], "(123) Acme Concrete Supply"), 1);
}

TEST_F(CheckFormsTest, AnEmptyPassOnBlankStockStillMakesItsOnePage) {
    fill({});
    vlmap::CheckFormatCode = "9099(b)";
    printRun(vlmap::PrintAPLaserBlank, true);
    EXPECT_EQ(GLOBALRESPONSE, 1);
    ASSERT_TRUE(std::filesystem::exists(checksPdf()));
    // An empty laser pass prints nothing, and says so.
    fill({});
    vlmap::CheckFormatCode = "9085";
    rt::ScriptedUser script;
    rt::ThreadUserPort port(script);
    script.window("Printing Report");
    script.answer(1, "Nothing to Print.");
    vlmap::PrintAPLaser();
    EXPECT_TRUE(script.finished()) << script.pendingSteps();
}

}  // namespace
}  // namespace checkformtest

namespace checkformtest {
namespace {

// The currency step's zero amounts: line 1 of the laser summary stub, and of
// the blank stock's full stub, takes a picture that prints zero; the other
// lines, and both stubs without the setting, leave it blank. Both stubs of a
// sheet count, and so do the totals and the face, which print zero either way.
TEST_F(CheckFormsTest, CurrencyPicturesShowZeroAmountsOnTheFirstStubLineOnly) {
    struct Case {
        const char* code;
        void (*procedure)();
        bool summary;
        int pages;
        int zeros[2];  // "$0.00" without and with currency pictures
    };
    const Case cases[] = {
        {"9085", vlmap::PrintAPLaser, false, 1, {9, 9}},
        {"9085", vlmap::PrintAPLaser, true, 1, {9, 17}},
        {"9085(b)", vlmap::PrintAPLaserBlank, false, 2, {9, 17}},
        {"9085(b)", vlmap::PrintAPLaserBlank, true, 2, {9, 9}},
    };
    for (const Case& c : cases)
        for (int currency : {0, 1}) {
            SCOPED_TRACE(std::string(c.code) + (c.summary ? " summary stub" : " full stub") +
                         (currency ? " currency" : ""));
            company(1, currency);
            fill({Row::VoidCheck});
            if (c.summary) {
                ASSERT_EQ(APCP.OPEN(), 0);
                APCP.SET();
                ASSERT_EQ(APCP.NEXT(), 0);
                APCP.Type = "S";
                ASSERT_EQ(APCP.PUT(), 0);
                APCP.CLOSE();
            }
            vlmap::CheckFormatCode = c.code;
            const std::vector<std::string> pages = previewPages(c.procedure, c.pages);
            ASSERT_FALSE(pages.empty());
            int zeros = countOf(pages[0], "$0.00");
            if (c.summary) zeros -= 2 * 9;  // the contract summary's nine zero amounts, on both stubs
            EXPECT_EQ(zeros, c.zeros[currency]) << pages[0];
        }
}

}  // namespace
}  // namespace checkformtest

namespace checkformtest {
namespace {

TEST_F(CheckFormsTest, TheInstallationsSettingsChooseThe9099AndCustomLayouts) {
    const std::string settings = dir.file("Velmora.ini");
    EXPECT_FALSE(vlmap::checkforms::customCheckLayoutQX());
    rt::putIni("Brintell Velmora", "Custom Check Layout", "QX", settings);
    EXPECT_TRUE(vlmap::checkforms::customCheckLayoutQX());

    fill({Row::TradeFullStub, Row::VoidCheck});
    vlmap::CheckFormatCode = "9099";
    const std::vector<std::string> standard = previewPages(vlmap::PrintAPLaser, 2);
    rt::putIni("Brintell Velmora", "Alternative 9099 Layout", "1", settings);
    const std::vector<std::string> alternative = previewPages(vlmap::PrintAPLaser, 2);
    // The check and the void face, below the stubs on a 9099 sheet, print
    // their date and amount at 1250 in place of 1625.
    EXPECT_EQ(yOf(alternative[0], "$1,234.56", true) - yOf(standard[0], "$1,234.56", true), 1250 - 1625);
    EXPECT_EQ(yOf(alternative[1], "12/14/26", true) - yOf(standard[1], "12/14/26", true), 1250 - 1625);
    EXPECT_EQ(yOf(alternative[0], "Acme Concrete Supply"), yOf(standard[0], "Acme Concrete Supply"));
}

}  // namespace
}  // namespace checkformtest
