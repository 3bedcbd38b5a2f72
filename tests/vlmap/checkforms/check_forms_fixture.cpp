#include "check_forms_fixture.h"

#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "runtime/date.h"
#include "runtime/report/page_dump.h"
#include "runtime/ui/scripted_user.h"
#include "runtime/window/window.h"
#include "suite/data/check_files.h"
#include "suite/data/globals.h"
#include "suite/data/system_files.h"
#include "support/golden_file.h"
#include "support/sign_on.h"
#include "vlmap/checkforms/form_globals.h"
#include "vlmap/frame/road/pdf_request.h"

namespace checkformtest {

namespace fs = std::filesystem;

namespace {

rt::Decimal money(const char* text) { return rt::Decimal::fromText(text); }

void bankAndPayee(const char* number, const char* vendor) {
    APCP.CheckNumber = number;
    const std::string n(number);
    APCP.LongCheckNumber = n.size() < 6 ? std::string(6 - n.size(), '0') + n : n;
    APCP.CheckDate = rt::DATE(12, 14, 2026);
    APCP.BankLine1 = "First Prairie Bank";
    APCP.BankLine2 = "200 Main Street";
    APCP.BankLine3 = "Springfield, IL 62701";
    APCP.ABARouting = "123456780";
    APCP.BankAccount = "9999999";
    APCP.MICRLine = "C" + APCP.LongCheckNumber.str() + "C A123456780A9999999C";
    APCP.VendorNumber = 123;
    APCP.VendorName = std::string("(123) ") + vendor;
    APCP.VendorPrintName = vendor;
    APCP.Address1 = "PO Box 77";
    APCP.Address2 = "1400 Quarry Road";
    APCP.Address3 = "Peoria, IL 61602";
    APCP.AccountString = "Account: 55-1";
    APCP.AccountStringCheckFace = "Account: 55-1";
}

void tradeLines() {
    rt::Text<30>* invoices[] = {&APCP.Invoice1, &APCP.Invoice2, &APCP.Invoice3, &APCP.Invoice4, &APCP.Invoice5,
                                &APCP.Invoice6, &APCP.Invoice7, &APCP.Invoice8, &APCP.Invoice9, &APCP.Invoice10,
                                &APCP.Invoice11, &APCP.Invoice12, &APCP.Invoice13, &APCP.Invoice14,
                                &APCP.Invoice15, &APCP.Invoice16, &APCP.Invoice17};
    rt::Date* dates[] = {&APCP.Date1, &APCP.Date2, &APCP.Date3, &APCP.Date4, &APCP.Date5, &APCP.Date6,
                         &APCP.Date7, &APCP.Date8, &APCP.Date9, &APCP.Date10, &APCP.Date11, &APCP.Date12,
                         &APCP.Date13, &APCP.Date14, &APCP.Date15, &APCP.Date16, &APCP.Date17};
    for (int n = 1; n <= 17; ++n) {
        *invoices[n - 1] = "INV-" + std::to_string(100 + n);
        *dates[n - 1] = rt::DATE(11, n, 2026);
    }
    APCP.Description1 = "Ready-mix concrete, 40 yards";
    APCP.Description2 = "Rebar";
    APCP.Gross1 = money("1000.00");
    APCP.Retained1 = money("20.00");
    APCP.NetAmount1 = money("980.00");
    APCP.Gross2 = money("254.56");
    APCP.NetAmount2 = money("254.56");
    APCP.Gross17 = money("0.00");
    APCP.TotalGross = money("1254.56");
    APCP.TotalRetained = money("20.00");
    APCP.TotalNetAmount = money("1234.56");
    APCP.AmountInWords = "One Thousand Two Hundred Thirty-Four and 56/100 Dollars";
}

void summaryLines() {
    APCP.Invoice1 = "PAY-7";
    APCP.Date1 = rt::DATE(12, 1, 2026);
    APCP.Description1 = "Progress billing 7";
    APCP.Gross1 = money("5000.00");
    APCP.DiscBkchg1 = money("50.00");
    APCP.Retained1 = money("500.00");
    APCP.NetAmount1 = money("4450.00");
    APCP.TotalGross = money("5000.00");
    APCP.TotalDiscountBackcharge = money("50.00");
    APCP.TotalRetained = money("500.00");
    APCP.TotalNetAmount = money("4450.00");
    APCP.AmountInWords = "Four Thousand Four Hundred Fifty and 00/100 Dollars";
    APCP.CostCodeDescription = "Sitework (02-200)";
    APCP.JobID = "J100";
    APCP.JobString = "(J100)  Riverside Clinic";
    APCP.Expiration1 = "Workers Comp Certificate Expired 10/31/26";
    APCP.OriginalBudget = money("60000.00");
    APCP.ChangeOrders = money("2500.00");
    APCP.CurrentContract = money("62500.00");
    APCP.PaymentSummary = money("35000.00");
    APCP.DiscountTakenSummary = money("350.00");
    APCP.RetainageSummary = money("3500.00");
    APCP.BackchargeSummary = money("0.00");
    APCP.TotalSummary = money("38850.00");
    APCP.Remainder = "REMAINDER";
    APCP.RemainderAmount = money("23650.00");
}

void oneLine(const char* amount, const char* words) {
    APCP.Invoice1 = "INV-900";
    APCP.Date1 = rt::DATE(12, 2, 2026);
    APCP.Description1 = "Hardware";
    APCP.Gross1 = money(amount);
    APCP.NetAmount1 = money(amount);
    APCP.TotalGross = money(amount);
    APCP.TotalNetAmount = money(amount);
    APCP.AmountInWords = words;
}

}  // namespace

void CheckFormsTest::SetUp() {
    const char* old = std::getenv("TMPDIR");
    savedTmp = old ? old : "";
    fs::create_directories(tmp);
    ::setenv("TMPDIR", tmp.c_str(), 1);
    vlmtest::signOn(dir.path());
    APPDATAFOLDER = dir.file("AppData");
    ASSERT_NO_FATAL_FAILURE(vlmtest::createFiles({&SYS, &APCP}));
    company(1, 0);
    GLO.PREVIEWZOOM = 0;
    PREVIEWCHECKS = DISABLEPRINTFROMPREVIEW = UNIVERSALREPORT = 0;
    vlmap::PDFME = 0;
    PDFFILENAME = "";
    vlmap::PrintPass = "Checks";
    vlmap::BlankVoucherFlag = "";
    vlmap::VOUCHERCOMPANYADDRESS = 0;
    vlmap::CHECKDATE = rt::DATE(12, 14, 2026);
    vlmap::CompanyName = "Harbor Ridge Builders";
    vlmap::COLINE1 = "12 Keel Street";
    vlmap::COLINE2 = "Suite 4";
    vlmap::COLINE3 = "Bloomington, IL 61701";
    vlmap::COLINE4 = "(309) 555-0142";
    vlmap::CheckFormatCode = "";
    vlmap::PRINTHEIGHT = "Normal";
}

void CheckFormsTest::TearDown() {
    vlmtest::closeFileManagers(true);
    if (savedTmp.empty())
        ::unsetenv("TMPDIR");
    else
        ::setenv("TMPDIR", savedTmp.c_str(), 1);
}

void CheckFormsTest::company(int printCheckNumbers, int currencyFormat, int laserPrintHeight) {
    ASSERT_EQ(SYS.OPEN(), 0);
    SYS.SET();
    const bool found = SYS.NEXT() == 0;
    SYS.PrintCheckNumbers = static_cast<uint8_t>(printCheckNumbers);
    SYS.CurrencyFormat = static_cast<uint8_t>(currencyFormat);
    SYS.LaserPrintHeight = static_cast<uint8_t>(laserPrintHeight);
    ASSERT_EQ(found ? SYS.PUT() : SYS.ADD(), 0);
    SYS.CLOSE();
}

void CheckFormsTest::fill(const std::vector<Row>& rows) {
    ASSERT_EQ(APCP.OPEN(), 0);
    APCP.SET();
    while (APCP.NEXT() == 0) ASSERT_EQ(APCP.DELETE(), 0);
    for (Row row : rows) {
        APCP.CLEAR();
        switch (row) {
            case Row::TradeFullStub:
                bankAndPayee("1001", "Acme Concrete Supply");
                APCP.Type = "T";
                tradeLines();
                break;
            case Row::SummaryStub:
                bankAndPayee("1002", "Keystone Excavating");
                APCP.Type = "S";
                summaryLines();
                break;
            case Row::VoidCheck:
                bankAndPayee("1003", "Lakeside Hardware");
                APCP.Type = "T";
                oneLine("0.00", "Zero and 00/100 Dollars");
                break;
            case Row::PennyCheck:
                bankAndPayee("1004", "Lakeside Hardware");
                APCP.Type = "T";
                oneLine("0.01", "Zero and 01/100 Dollars");
                break;
            case Row::Voucher:
                bankAndPayee("EFT5001", "Northline Electric");
                APCP.Type = "T";
                oneLine("500.00", "*** Non-Negotiable Electronic Funds Transfer Voucher For:");
                break;
        }
        ASSERT_EQ(APCP.ADD(), 0);
    }
    APCP.CLOSE();
}

std::vector<std::string> CheckFormsTest::previewPages(void (*procedure)(), int pages) {
    std::vector<std::string> dumps;
    PREVIEWCHECKS = 1;
    rt::ScriptedUser script;
    rt::ThreadUserPort port(script);
    auto dumpShown = [&dumps](rt::Window& w) { dumps.push_back(rt::dumpPageFile(w.control("?Page").text)); };
    script.window("Generating Report");
    script.window("Print Preview").inspect(dumpShown);
    for (int page = 2; page <= pages; ++page) script.press("?Next").inspect(dumpShown);
    script.press("?Close");
    script.window("Generating PDF");
    procedure();
    EXPECT_TRUE(script.finished()) << script.pendingSteps();
    PREVIEWCHECKS = 0;
    return dumps;
}

std::vector<std::string> CheckFormsTest::checkAndVoucherPages(void (*procedure)(), int checkPages, int voucherPages) {
    fill(kCheckRows);
    vlmap::PrintPass = "Checks";
    std::vector<std::string> pages = previewPages(procedure, checkPages);
    fill({Row::Voucher});
    vlmap::PrintPass = "Vouchers";
    vlmap::BlankVoucherFlag = "EFT";
    vlmap::VOUCHERCOMPANYADDRESS = 1;
    for (std::string& page : previewPages(procedure, voucherPages)) pages.push_back(page);
    vlmap::PrintPass = "Checks";
    vlmap::BlankVoucherFlag = "";
    vlmap::VOUCHERCOMPANYADDRESS = 0;
    return pages;
}

void CheckFormsTest::printRun(void (*procedure)(), bool pdf) {
    rt::ScriptedUser script;
    rt::ThreadUserPort port(script);
    script.window("Printing Report");
    if (pdf) script.window("Generating PDF");
    procedure();
    EXPECT_TRUE(script.finished()) << script.pendingSteps();
}

std::vector<std::string> linesShowing(const std::string& dump, const std::string& text) {
    std::vector<std::string> found;
    std::istringstream in(dump);
    const std::string quoted = "\"" + text + "\"";
    for (std::string line; std::getline(in, line);)
        if (line.ends_with(quoted)) found.push_back(line);
    return found;
}

int countOf(const std::string& dump, const std::string& text) {
    return static_cast<int>(linesShowing(dump, text).size());
}

std::string joinedPages(const std::vector<std::string>& pages) {
    std::string all;
    for (std::size_t i = 0; i < pages.size(); ++i) all += "---- page " + std::to_string(i + 1) + "\n" + pages[i];
    return all;
}

void expectGoldenPages(const std::string& name, const std::vector<std::string>& pages) {
    vlmtest::expectGoldenFile(fs::path(__FILE__).parent_path() / "golden" / (name + ".txt"), joinedPages(pages));
}

}  // namespace checkformtest
