#pragma once
// The check forms in the demo: the company's checking account gets a bank
// set-up printing on the magnetic laser stock (the check run prints on it),
// and the form-maker step gets sample check-print rows for its layout.

#include <string>

namespace host {

// A checking account of the demo company with its bank in Illinois, next
// check number 1001 and next voucher 5001 where the account has none yet;
// the bank only into a company without it.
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

// Three check-print rows on the checking account `account` (a full stub, a
// subcontract summary stub, a void check), as the builder writes them, for
// a layout to print; false when they could not be written.
bool seedDemoCheckRows(const std::string& account);

}  // namespace host
