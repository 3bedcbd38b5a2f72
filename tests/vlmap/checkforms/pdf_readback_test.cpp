// Each pass PDF read back by outside tools: qpdf finds it sound, pdffonts
// finds every font embedded, and pdftotext finds the payee, the date and the
// amount where the layout puts them, within a point.

#include <cmath>

#include "../frame/pdf/pdf_tools.h"
#include "check_forms_fixture.h"
#include "vlmap/checkforms/custom_forms.h"
#include "vlmap/checkforms/form_globals.h"
#include "vlmap/checkforms/laser_forms.h"
#include "vlmap/checkforms/preprinted_forms.h"

namespace checkformtest {
namespace {

double points(int thousandths) { return thousandths * 72.0 / 1000; }

// The word `text` on page 1 whose top is within a point of `top`.
const pdftest::Word* wordAt(const std::vector<pdftest::Word>& words, const std::string& text, double top) {
    for (const pdftest::Word& w : words)
        if (w.text == text && std::abs(w.yMin - top) <= 1) return &w;
    return nullptr;
}

TEST_F(CheckFormsTest, EachPassPdfIsSoundEmbedsItsFontsAndPlacesTheFaceWhereTheLayoutSays) {
    struct Case {
        const char* what;
        void (*procedure)();
        const char* code;
        const char* pass;
        const char* payee;
        const char* amount;
        int payeeX, payeeTop;    // page thousandths: the layout's place plus the print area's corner
        int dateX, dateTop;
        int amountTop;  // the amount is right-aligned: its top, and it stands right of the date
    };
    const Case cases[] = {
        {"9022 checks", vlmap::PrintAP9022, "", "Checks", "Acme", "$1,234.56", 1000, 1791, 5052, 1427, 1427},
        {"magnetic checks", vlmap::PrintAPLaser, "Magnetic", "Checks", "Acme", "$1,234.56", 938, 1757, 5188, 1392,
         1392},
        {"magnetic vouchers", vlmap::PrintAPLaser, "Magnetic", "Vouchers", "Northline", "$500.00", 938, 1757, 5188,
         1392, 1392},
        {"custom checks", vlmap::PrintAPCkCustom, "", "Checks", "Acme", "$1,234.56", 938, 2010, 5188, 1458, 1458},
    };
    company(1, 0, 3);  // laser sheets at the highest print height: the face at the print area's top
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        vlmap::CheckFormatCode = c.code;
        vlmap::PrintPass = c.pass;
        fill({std::string(c.pass) == "Vouchers" ? Row::Voucher : Row::TradeFullStub});
        printRun(c.procedure, true);
        const std::string pdf = std::string(c.pass) == "Vouchers" ? vouchersPdf() : checksPdf();
        const pdftest::ToolRun check = pdftest::runTool({"qpdf", "--check", pdf});
        EXPECT_EQ(check.status, 0) << check.output;
        pdftest::expectFontsEmbedded(pdf);
        const std::vector<pdftest::Word> words = pdftest::pageWords(pdf, 1);
        const pdftest::Word* payee = wordAt(words, c.payee, points(c.payeeTop));
        ASSERT_NE(payee, nullptr) << c.payee;
        EXPECT_NEAR(payee->xMin, points(c.payeeX), 1);
        const pdftest::Word* date = wordAt(words, "12/14/26", points(c.dateTop));
        ASSERT_NE(date, nullptr);
        EXPECT_NEAR(date->xMin, points(c.dateX), 1);
        const pdftest::Word* amount = wordAt(words, c.amount, points(c.amountTop));
        ASSERT_NE(amount, nullptr) << c.amount;
        EXPECT_GT(amount->xMin, date->xMax);
    }
}

}  // namespace
}  // namespace checkformtest
