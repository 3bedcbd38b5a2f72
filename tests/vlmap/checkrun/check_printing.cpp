#include "check_printing.h"

#include <fstream>
#include <utility>

#include <gtest/gtest.h>

#include "runtime/decimal.h"
#include "runtime/store/errors.h"
#include "suite/data/check_files.h"
#include "suite/data/gl_files.h"
#include "suite/data/globals.h"
#include "suite/data/system_files.h"
#include "runtime/text.h"
#include "support/company_folder.h"
#include "vlmap/checkrun/print_procedures.h"
#include "vlmap/checkforms/services.h"
#include "vlmap/checkrun/print_ap_checks.h"
#include "vlmap/frame/amount_in_words.h"

namespace checkruntest {

namespace {

// buildChecks takes no arguments, so the checks and the count reach it through these. Two
// CheckPrintBuilder objects alive together would share them: the second replaces the first's list
// and restarts its count.
std::vector<PrintedCheck> builderChecks;
int builderCalls = 0;

void buildChecks() {
    ++builderCalls;
    // Empties the file before filling it, so that the second pass of a run does not print the rows
    // of the first. APCP is not opened here and must be open when the driver calls.
    APCP.SET();
    while (APCP.NEXT() == 0) APCP.DELETE();
    const std::string pass = rt::CLIP(vlmap::PrintPass.str());
    for (const PrintedCheck& check : builderChecks) {
        const bool voucher = check.number.starts_with("EFT");
        // With checks 1001 and EFT501, "Checks" keeps only 1001 and "Vouchers" only EFT501; a pass
        // of any other name skips nothing.
        if ((pass == "Checks" && voucher) || (pass == "Vouchers" && !voucher)) continue;
        APCP.CLEAR();
        const rt::Decimal amount = rt::Decimal::fromText(check.amount);
        APCP.CheckNumber = check.number;
        APCP.LongCheckNumber = check.number;
        APCP.CheckDate = rt::DATE(12, 14, 2026);
        APCP.Type = "T";
        APCP.VendorNumber = 123;
        APCP.VendorName = check.payee;
        APCP.VendorPrintName = check.payee;
        APCP.Address1 = "PO Box 77";
        APCP.Address3 = "Peoria, IL 61602";
        APCP.Invoice1 = "INV-" + check.number;
        APCP.Date1 = rt::DATE(12, 2, 2026);
        APCP.Description1 = "Materials";
        // A single invoice line carries the whole amount, so line, totals and the amount in words
        // agree.
        APCP.Gross1 = APCP.NetAmount1 = APCP.TotalGross = APCP.TotalNetAmount = amount;
        APCP.AmountInWords = vlmap::AmountInWords(amount, true);
        APCP.ADD();
    }
}

}  // namespace

void prepareCheckPrinting(const std::string& format) {
    ASSERT_NO_FATAL_FAILURE(vlmtest::createFiles({&APCP, &GLBK}));
    APPDATAFOLDER = rt::CLIP(DATAPATH().str()) + "/AppData";
    ASSERT_EQ(SYS.OPEN(), 0);
    SYS.SET();
    // Changes the company's row if there is one and adds it otherwise, so this works both after
    // CheckRunCompany::company and in a company without a SYS row.
    const bool found = SYS.NEXT() == 0;
    if (!found) SYS.CLEAR();
    SYS.CheckFormat = format;
    ASSERT_EQ(found ? SYS.PUT() : SYS.ADD(), 0);
    SYS.CLOSE();
}

void prepareMagneticChecks() {
    // A failed ASSERT leaves only the function it stands in; the wrapper makes a failure there end
    // this one too.
    ASSERT_NO_FATAL_FAILURE(prepareCheckPrinting("Magnetic"));
    ASSERT_EQ(GLBK.OPEN(), 0);
    GLBK.CLEAR();
    GLBK.Account = "1010";
    GLBK.CheckFormat = "Magnetic";
    GLBK.BankName = "First Prairie Bank";
    GLBK.BankAccount = "9999999";
    GLBK.ABARouting = "123456780";
    ASSERT_EQ(GLBK.ADD(), 0) << rt::ERROR();
    GLBK.CLOSE();
    ASSERT_EQ(SYS.OPEN(), 0);
    ASSERT_EQ(SYS.SET(), 0);
    ASSERT_EQ(SYS.NEXT(), 0);
    SYS.CheckCopies = 1;
    ASSERT_EQ(SYS.PUT(), 0);
    SYS.CLOSE();
}

void printOn(const std::string& account, const std::string& format, const std::string& layout) {
    ASSERT_EQ(GLBK.OPEN(), 0);
    // The row is read before it is changed, so PUT keeps the bank's name and numbers. Without a
    // row for the account the test fails here. An empty layout clears the one stored.
    GLBK.Account = account;
    ASSERT_EQ(GLBK.GET(GLBK.key("KEYACCOUNT")), 0) << rt::ERROR();
    GLBK.CheckFormat = format;
    GLBK.FormMakerFile = layout;
    ASSERT_EQ(GLBK.PUT(), 0) << rt::ERROR();
    GLBK.CLOSE();
}

void writeCheckLayout(const std::string& file, const std::string& order, const std::string& filter) {
    // The stream is a temporary, closed at the end of the statement, so the file is complete on
    // return. The FILTER line is left out altogether when there is no filter.
    std::ofstream(file) << "VLMFORM 1\nTYPE \"PrintAPCheckFM\"\nORDER \"" << order << "\"\n"
                        << (filter.empty() ? "" : "FILTER \"" + filter + "\"\n")
                        << "BAND DETAIL HEIGHT 3000 PAGEBREAK\n"
                           "  FIELD 0 0 2000 200 \"APCP:CheckNumber\"\n"
                           "  FIELD 0 200 4000 200 \"APCP:VendorPrintName\"\n"
                           "  FIELD 0 400 2000 200 \"APCP:TotalNetAmount\"\n";
}

CheckPrintBuilder::CheckPrintBuilder() : CheckPrintBuilder({{"1001", "Acme Concrete Supply", "250.00"}}) {}

CheckPrintBuilder::CheckPrintBuilder(std::vector<PrintedCheck> checks) {
    // The list and the count are set before the hook, so the first call already finds this
    // object's checks and counts from zero.
    builderChecks = std::move(checks);
    builderCalls = 0;
    vlmap::checkprint::buildCheckPrintFile = buildChecks;
}

CheckPrintBuilder::~CheckPrintBuilder() { vlmap::checkprint::buildCheckPrintFile = CreateAPCPrint; }

int CheckPrintBuilder::calls() const { return builderCalls; }

void printedPass(rt::ScriptedUser& user) { user.window("Printing Report").window("Generating PDF"); }

void printedChecksAndVouchers(rt::ScriptedUser& user) {
    user.window("Check Printing").press("?OKBUTTON");
    user.window("Swap Paper").press("?CONTINUE");
    printedPass(user);
    user.window("Electronic Funds Transfer Vouchers").choose("?VOUCHERPAPER", 2).press("?CONTINUE");
    printedPass(user);
    // Asked once, after both passes, not once for each.
    user.answer(1, "Did all checks print properly?");
    user.window("Swap Paper").press("?CONTINUE");
}

}  // namespace checkruntest
