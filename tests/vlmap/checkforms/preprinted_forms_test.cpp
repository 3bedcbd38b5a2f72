// The six preprinted stocks through their procedures: one page per row, the
// stub and the face in the stock's order, read back as page dumps.

#include "check_forms_fixture.h"
#include "runtime/report/page_dump.h"
#include "suite/data/globals.h"
#include "vlmap/checkforms/form_globals.h"
#include "vlmap/checkforms/preprinted_forms.h"

namespace checkformtest {
namespace {

struct Stock {
    const char* code;
    void (*procedure)();
};
const Stock kStocks[] = {
    {"9020", vlmap::PrintAP9020}, {"9021", vlmap::PrintAP9021}, {"9022", vlmap::PrintAP9022},
    {"9022W", vlmap::PrintAP9022W}, {"9024", vlmap::PrintAP9024}, {"9025", vlmap::PrintAP9025},
};

TEST_F(CheckFormsTest, EveryStockPrintsOnePagePerRowAsItsLayoutPlacesIt) {
    for (const Stock& stock : kStocks) {
        SCOPED_TRACE(stock.code);
        const std::vector<std::string> pages = checkAndVoucherPages(stock.procedure, 4, 1);
        EXPECT_EQ(GLOBALRESPONSE, 1);
        expectGoldenPages(stock.code, pages);
    }
}

}  // namespace
}  // namespace checkformtest
