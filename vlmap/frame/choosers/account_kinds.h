#pragma once
// The kinds of general-ledger account a window asks the account lookup
// (BROWSEGLMASTER) for, declared once for the windows and the chooser. A
// window names its kind before every lookup (REPORTFILTER carries the kind's
// name, as the suite's lookups are told); the chooser lists only the
// accounts of that kind; and an account typed into a field of a kind is
// taken only when it is of that kind, else the field's lookup opens as for
// an account not in the chart.
//
// Checking accounts are those whose bank is on file and the company's own
// checking account; credit cards are the accounts of type "V"; the payables
// kinds are the liabilities (type "L").

#include <string>

namespace vlmap {

enum class AccountKind {
    Any,                  // every account of the chart
    Checking,             // "Checking Accounts"
    CreditCard,           // "CreditCardsOnly"
    AccountsPayable,      // "Accounts Payable"
    SubcontractsPayable,  // "Subcontracts Payable"
    PayableAccounts,      // "Payable Accounts"
    AllPayableAccounts,   // "All Payable Accounts"
};

// REPORTFILTER := the kind's name (blank for any account).
void AskForAccounts(AccountKind kind);
// The kind REPORTFILTER names; Any for a text that names none.
AccountKind AccountKindAsked();
// The chooser's title over the accounts of the kind.
const char* AccountChooserTitle(AccountKind kind);
// The accounts of the kind as a filter of a view over GLMASTER; blank for
// any account.
std::string AccountKindFilter(AccountKind kind);
// The account (its first 12 characters) is in the chart and of the kind;
// its record is then in GLM.
bool AccountOfKind(const std::string& account, AccountKind kind);

}  // namespace vlmap
