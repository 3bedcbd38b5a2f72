// The form-maker check printed without preview, read back from its PDF by
// outside tools: qpdf checks the file, pdftotext -bbox finds the payee, the
// amount and the date where the layout puts them, and the MICR line decodes
// as the check forms' own line does.

#include <filesystem>

#include <gtest/gtest.h>

#include "../checkforms/micr_decode.h"
#include "../frame/pdf/pdf_tools.h"
#include "form_maker_check_fixture.h"
#include "runtime/ui/scripted_user.h"
#include "suite/data/check_files.h"
#include "suite/data/globals.h"

namespace formmakertest {
namespace {

namespace fs = std::filesystem;
using checkformtest::Row;

// A check face on a letter sheet, its stub below; measures in thousandths of
// an inch from the band's corner, the band at the 250 margins.
const std::string kFace = R"(MARGINS 250 250 250 250
BAND DETAIL HEIGHT 10000 PAGEBREAK
  FIELD 0 0 4000 200 "CompanyName" STYLE BOLD
  FIELD 6000 0 1900 200 "APCP:CheckNumber" ALIGN RIGHT
  LABEL 5000 800 800 200 "DATE"
  FIELD 5800 800 1500 200 "APCP:CheckDate" PICTURE "@d2"
  LABEL 0 1200 1200 200 "PAY TO THE"
  FIELD 1300 1200 4500 200 "APCP:VendorPrintName"
  FIELD 6000 1200 1900 200 "APCP:TotalNetAmount" PICTURE "@n-15.2" ALIGN RIGHT
  FIELD 0 1500 7900 200 "APCP:AmountInWords"
  LINE 4500 2500 3400 0
  FIELD 2937 2800 5000 200 "APCP:MICRLine" FONT "Brintell MICR" SIZE 12 ALIGN RIGHT
  FIELD 0 3700 4000 200 "APCP:VendorName"
  FIELD 0 4100 2000 200 "APCP:Invoice1"
  FIELD 6000 4100 1900 200 "APCP:NetAmount1" PICTURE "@n-15.2" ALIGN RIGHT
)";
constexpr double kMargin = 250;
constexpr double kPoint = 1000.0 / 72;  // thousandths of an inch per point

std::string spooledPdf(const std::string& folder) {
    std::string found;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().extension() == ".pdf") found = entry.path().string();
    return found;
}

class FormMakerCheckPdf : public FormMakerCheckTest {
protected:
    // Prints the rows without preview; the PDF the print left in the spool folder.
    std::string print() {
        fs::remove_all(dir.file("Spool"));
        PREVIEWPOSTINGREPORTS = 0;
        rt::ScriptedUser script;
        rt::ThreadUserPort port(script);
        runCheck("check.vlmform");
        EXPECT_TRUE(script.finished()) << script.pendingSteps();
        EXPECT_EQ(GLOBALRESPONSE, 1);
        return spooledPdf(dir.file("Spool"));
    }
};

// The word `text` on the page, where it starts, in thousandths from the page's corner.
std::optional<std::pair<double, double>> wordAt(const std::vector<pdftest::Word>& words, const std::string& text) {
    for (const pdftest::Word& w : words)
        if (w.text == text) return std::make_pair(w.xMin * kPoint, w.yMin * kPoint);
    return std::nullopt;
}

TEST_F(FormMakerCheckPdf, ThePdfIsSoundAndShowsPayeeAmountAndDateWhereTheLayoutPutsThem) {
    layout("check.vlmform", checkLayout(kFace));
    fill({Row::TradeFullStub});
    const std::string pdf = print();
    ASSERT_FALSE(pdf.empty());
    const pdftest::ToolRun check = pdftest::runTool({"qpdf", "--check", pdf});
    EXPECT_EQ(check.status, 0) << check.output;
    EXPECT_EQ(pdftest::pageCount(pdf), 1);
    const std::vector<pdftest::Word> words = pdftest::pageWords(pdf, 1);
    struct Expected {
        const char* word;
        double x, y;  // the field's corner on the page; right-aligned fields give the word's right end instead
    };
    const Expected expected[] = {
        {"Acme", kMargin + 1300, kMargin + 1200},
        {"12/14/2026", kMargin + 5800, kMargin + 800},
    };
    for (const Expected& e : expected) {
        const auto at = wordAt(words, e.word);
        ASSERT_TRUE(at) << e.word;
        EXPECT_NEAR(at->first, e.x, 40) << e.word;
        EXPECT_NEAR(at->second, e.y, 60) << e.word;
    }
    bool amountFound = false;
    for (const pdftest::Word& w : words)
        if (w.text == "1,234.56" && std::abs(w.yMin * kPoint - (kMargin + 1200)) < 60) {
            amountFound = true;
            EXPECT_NEAR(w.xMax * kPoint, kMargin + 7900, 40) << "right-aligned in its field";
        }
    EXPECT_TRUE(amountFound);
}

TEST_F(FormMakerCheckPdf, TheMicrLineDecodesAsTheCheckPrintRowHasIt) {
    layout("check.vlmform", checkLayout(kFace));
    // The glyphs' baseline: one line of the MICR font's ascent below the field's top.
    const double baseline = kMargin + 2800 + 130;
    fill({Row::TradeFullStub});
    ASSERT_EQ(APCP.OPEN(), 0);
    APCP.SET();
    ASSERT_EQ(APCP.NEXT(), 0);
    APCP.MICRLine = "0123456789ABCD";
    ASSERT_EQ(APCP.PUT(), 0);
    APCP.CLOSE();
    const auto known = checkformtest::cells(checkformtest::blackFills(checkformtest::svgOf(print(), "calibration")),
                                            baseline);
    ASSERT_EQ(known.size(), 14u);
    std::map<std::string, char> shapes;
    const std::string alphabet = "0123456789ABCD";
    std::size_t i = 0;
    for (const auto& [position, glyph] : known) shapes.emplace(checkformtest::shapeOf(glyph), alphabet[i++]);
    ASSERT_EQ(shapes.size(), 14u) << "each symbol has a shape of its own";

    fill({Row::TradeFullStub});
    const auto read = checkformtest::cells(checkformtest::blackFills(checkformtest::svgOf(print(), "check")), baseline);
    EXPECT_EQ(checkformtest::decodeLine(read, shapes), "C001001C A123456780A9999999C");
    ASSERT_FALSE(read.empty());
    EXPECT_EQ(read.rbegin()->first, 1) << "the line ends in the first position from the right";
}

}  // namespace
}  // namespace formmakertest
