// The six preprinted stocks through their procedures: one page per row, the
// stub and the face in the stock's order, read back as page dumps.

#include <filesystem>

#include "check_forms_fixture.h"
#include "runtime/report/page_dump.h"
#include "suite/data/globals.h"
#include "support/golden_file.h"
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

std::string golden(const std::string& name) {
    return (std::filesystem::path(__FILE__).parent_path() / "golden" / name).string();
}

std::string joined(const std::vector<std::string>& pages) {
    std::string all;
    for (std::size_t i = 0; i < pages.size(); ++i) all += "---- page " + std::to_string(i + 1) + "\n" + pages[i];
    return all;
}

TEST_F(CheckFormsTest, EveryStockPrintsOnePagePerRowAsItsLayoutPlacesIt) {
    for (const Stock& stock : kStocks) {
        SCOPED_TRACE(stock.code);
        fill(kCheckRows);
        vlmap::PrintPass = "Checks";
        std::vector<std::string> pages = previewPages(stock.procedure, 4);
        EXPECT_EQ(GLOBALRESPONSE, 1);
        fill({Row::Voucher});
        vlmap::PrintPass = "Vouchers";
        vlmap::BlankVoucherFlag = "EFT";
        vlmap::VOUCHERCOMPANYADDRESS = 1;
        for (std::string& page : previewPages(stock.procedure, 1)) pages.push_back(page);
        vlmap::BlankVoucherFlag = "";
        vlmap::VOUCHERCOMPANYADDRESS = 0;
        vlmtest::expectGoldenFile(golden(std::string(stock.code) + ".txt"), joined(pages));
    }
}

}  // namespace
}  // namespace checkformtest
