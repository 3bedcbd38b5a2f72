#pragma once
// For tests that print checks through the print driver (the check-run
// window, the invoice forms' instant checks, the driver itself): the files
// the driver opens, the company's check format, a check-print builder that
// writes checks of a fixed look, and the windows a printed pass shows.

#include <string>
#include <vector>

#include "runtime/ui/scripted_user.h"

namespace checkruntest {

// Creates APCPRINT and GLBANK in the signed-on company, puts the user's
// application-data folder inside it and gives the company `format`.
void prepareCheckPrinting(const std::string& format = "9020");

// prepareCheckPrinting on magnetic stock, with account 1010's bank, its
// account and routing numbers, and one copy of each check.
void prepareMagneticChecks();

// Account `account` (a GLBANK row of prepareMagneticChecks or the run's
// fixtures) prints on `format`, through the form-maker layout `layout` as
// stored in GLBK:FormMakerFile.
void printOn(const std::string& account, const std::string& format, const std::string& layout = "");

// Writes a form-maker check layout to `file` with its order and filter: one
// page per check with its number, payee and amount.
void writeCheckLayout(const std::string& file, const std::string& order, const std::string& filter = "");

// One check of the builder below.
struct PrintedCheck {
    std::string number;
    std::string payee;
    std::string amount;  // "1234.56"
};

// Builds the check-print file from `checks` at every call of the driver's
// builder, while the object lives, as the builder does for the pass: the
// checks in the pass "Checks", the vouchers (numbers from "EFT") in the pass
// "Vouchers", all in the pass "All". The calls are counted. By default
// one check 1001 of Acme Concrete Supply for 250.00 unless given.
class CheckPrintBuilder {
public:
    CheckPrintBuilder();
    explicit CheckPrintBuilder(std::vector<PrintedCheck> checks);
    ~CheckPrintBuilder();
    CheckPrintBuilder(const CheckPrintBuilder&) = delete;
    CheckPrintBuilder& operator=(const CheckPrintBuilder&) = delete;

    int calls() const;
};

// The windows of one pass printed on a stock form: progress and PDF.
void printedPass(rt::ScriptedUser& user);

// A run started at the check-run window that prints its checks on stock,
// then its vouchers on plain paper, every check printed properly.
void printedChecksAndVouchers(rt::ScriptedUser& user);

}  // namespace checkruntest
