#include "vlmap/frame/choosers/account_kinds.h"

#include <algorithm>
#include <vector>

#include "runtime/store/filter_text.h"
#include "runtime/text.h"
#include "suite/data/access.h"
#include "suite/data/gl_files.h"
#include "suite/data/globals.h"
#include "suite/data/system_files.h"
#include "vlmap/frame/row_reads.h"

namespace vlmap {

namespace {

struct KindNames {
    AccountKind kind;
    const char* name;   // in REPORTFILTER
    const char* title;  // of the chooser
    const char* type;   // GLM:AccountType of its accounts; blank: not by type
};

constexpr KindNames kKinds[] = {
    {AccountKind::Any, "", "Select an Account", ""},
    {AccountKind::Checking, "Checking Accounts", "Select a Checking Account", ""},
    {AccountKind::CreditCard, "CreditCardsOnly", "Select a Credit Card Account", "V"},
    {AccountKind::AccountsPayable, "Accounts Payable", "Select an Accounts Payable Account", "L"},
    {AccountKind::SubcontractsPayable, "Subcontracts Payable", "Select a Subcontracts Payable Account", "L"},
    {AccountKind::PayableAccounts, "Payable Accounts", "Select a Payables Account", "L"},
    {AccountKind::AllPayableAccounts, "All Payable Accounts", "Select a Payables Account", "L"},
};

const KindNames& names(AccountKind kind) {
    for (const KindNames& k : kKinds)
        if (k.kind == kind) return k;
    return kKinds[0];
}

// The accounts checks are written on: those whose bank is on file, and the
// company's checking account. Read through buffers of their own, so that the
// caller's bank and company records stay as they are.
std::vector<std::string> checkingAccounts() {
    std::vector<std::string> accounts;
    rt::File<GLBANKRecord> banks(GLBANKDeclaration(), "GLBANK", "GLBKC");
    if (banks.OPEN() == 0) {
        RequireRead(banks.SET(banks.key("KEYACCOUNT")));
        while (RowRead(banks.NEXT())) accounts.push_back(banks.Account.str());
        banks.CLOSE();
    }
    rt::File<SYSTEMSRecord> company(SYSTEMSDeclaration(), "SYSTEMS", "SYSC");
    if (company.OPEN() == 0) {
        RequireRead(company.SET());
        if (RowFound(company.NEXT()) && !company.CheckingAccount.empty())
            accounts.push_back(company.CheckingAccount.str());
        company.CLOSE();
    }
    return accounts;
}

}  // namespace

void AskForAccounts(AccountKind kind) { REPORTFILTER = names(kind).name; }

AccountKind AccountKindAsked() {
    const std::string asked = rt::CLIP(REPORTFILTER.str());
    for (const KindNames& k : kKinds)
        if (asked == k.name) return k.kind;
    return AccountKind::Any;
}

const char* AccountChooserTitle(AccountKind kind) { return names(kind).title; }

std::string AccountKindFilter(AccountKind kind) {
    if (kind == AccountKind::Checking) return rt::inListText("GLM:Account", checkingAccounts());
    const std::string type = names(kind).type;
    return type.empty() ? "" : "GLM:AccountType = '" + type + "'";
}

bool AccountOfKind(const std::string& account, AccountKind kind) {
    GLM.CLEAR();
    GLM.Account = rt::cutChars(account, 12);
    if (GLM.Account.empty() || Access.GLMASTER.TryFetch(GLM.key("KEYACCOUNT")) != 0) return false;
    if (kind == AccountKind::Checking) {
        const std::vector<std::string> checking = checkingAccounts();
        return std::find(checking.begin(), checking.end(), GLM.Account.str()) != checking.end();
    }
    const std::string type = names(kind).type;
    return type.empty() || GLM.AccountType == type;
}

}  // namespace vlmap
