#pragma once
// The check forms in the demo: the company's checking account gets a bank
// set-up printing on the magnetic laser stock, and four check-print rows
// (a full stub, a subcontract summary stub, a void check and a voucher) are
// printed through PrintAPLaser in the checks pass and the vouchers pass,
// showing where the two pass PDFs were written.

#include <cstdint>
#include <string>
#include <vector>

struct APVENDORRecord;
struct GLBANKRecord;

namespace host {

// A checking account of the demo company with its bank in Illinois, next
// check number 1001; only into a company without it.
struct DemoCheckingAccount {
    const char* account;
    const char* description;
    const char* bank;
    const char* address;
    const char* city;
    const char* zip;
    const char* routing;
    const char* bankAccount;
    const char* format;
    std::string formMakerFile;  // the layout of the format "FormMaker"
};
void seedDemoCheckingAccount(const DemoCheckingAccount& account);

// The checking account 1000 with its bank: made-up numbers whose routing
// number passes its check digit, format "Magnetic"; only into a company
// without it.
void seedDemoCheckForms();

// Clears the APCPRINT buffer and fills the head of a check: its number and
// date, the bank block and MICR line of `bank`, the payee `vendor`.
void fillCheckHead(const std::string& number, const GLBANKRecord& bank, const APVENDORRecord& vendor);

// The rows the check run will build once it exists, on the checking account
// `account`: the checks pass's three (a full stub, a subcontract summary
// stub, a void check), or the vouchers pass's one; false when they could not
// be written.
bool seedDemoCheckRows(const std::string& account, bool vouchers);

// Prints the seeded rows; answers 0 when both passes ran to their scripts'
// end and wrote their PDFs.
int runCheckFormsDemo(const std::vector<std::string>& commandLine);

}  // namespace host
