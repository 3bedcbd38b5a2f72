/*
 * Reads the company record for the checking account and walks the ledger for the card account,
 * then stores both, so a blank result also replaces an earlier default.
 */
#include "vlmap/payments/default_accounts.h"

#include "suite/data/gl_files.h"
#include "suite/data/system_files.h"
#include "vlmap/frame/company_record.h"
#include "vlmap/frame/row_reads.h"
#include "vlmap/payments/payment_values.h"

namespace vlmap {
namespace {

rt::Text<12> companyCheckingAccount() {
    SYS.CLEAR();
    if (!ReadCompanyRecord()) return {};
    return SYS.CheckingAccount;
}

rt::Text<12> firstCardAccount() {
    GLM.CLEAR();
    if (GLM.SET() != 0) return {};
    // The walk ends at the first match, so record order decides between several cards.
    while (RowRead(GLM.NEXT()))
        if (GLM.AccountType == "V") return GLM.Account;
    return {};
}

}  // namespace

void LoadDefaultAccounts() {
    DefaultCheckingAccount = companyCheckingAccount();
    DefaultCreditCardAccount = firstCardAccount();
}

}  // namespace vlmap
