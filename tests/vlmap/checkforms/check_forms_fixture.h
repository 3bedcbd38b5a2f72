#pragma once
// A company for the check forms: its one company record, a check-print file
// filled from a fixture of rows, the module globals a check print driver
// sets, and a run of a form procedure through the scripted user that
// answers its windows and collects the pages it previews.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/company_folder.h"

namespace checkformtest {

// The fixture's rows, in print order.
enum class Row {
    TradeFullStub,     // check 1001, 17 invoice lines, $1,234.56
    SummaryStub,       // check 1002, a subcontract payment with its summary
    VoidCheck,         // check 1003 for 0.00
    PennyCheck,        // check 1004 for 0.01
    Voucher,           // voucher EFT5001 for $500.00
};
inline const std::vector<Row> kCheckRows{Row::TradeFullStub, Row::SummaryStub, Row::VoidCheck, Row::PennyCheck};

class CheckFormsTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Empties the check-print file and adds the rows.
    void fill(const std::vector<Row>& rows);
    // The company record's settings.
    void company(int printCheckNumbers, int currencyFormat, int laserPrintHeight = 0);

    // Runs `procedure` previewing, expecting `pages` pages: the dump of each.
    std::vector<std::string> previewPages(void (*procedure)(), int pages);
    // The pages of the fixture's check rows and, in the voucher pass on blank
    // paper with the company address, of its voucher.
    std::vector<std::string> checkAndVoucherPages(void (*procedure)(), int checkPages, int voucherPages);
    // Runs `procedure` printing; the steps it must show: the progress window
    // and, when a PDF is due, its status window.
    void printRun(void (*procedure)(), bool pdf);

    std::string checksPdf() const { return dir.file("AppData/Brintell/Checks.pdf"); }
    std::string vouchersPdf() const { return dir.file("AppData/Brintell/Vouchers.pdf"); }

    vlmtest::CompanyFolder dir;
    std::string tmp = dir.file("tmp");
    std::string savedTmp;
};

// The lines of a page dump that draw `text` exactly, and their number.
std::vector<std::string> linesShowing(const std::string& dump, const std::string& text);
int countOf(const std::string& dump, const std::string& text);

// Page dumps one after the other, each headed by its number.
std::string joinedPages(const std::vector<std::string>& pages);
// Compared with (or, with VLM_UPDATE_GOLDEN=1, written to) golden/`name`.txt.
void expectGoldenPages(const std::string& name, const std::vector<std::string>& pages);

}  // namespace checkformtest
