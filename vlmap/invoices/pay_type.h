#pragma once
// How an invoice is paid (APIB:PrePaid: 0 open, 1 hand check, 2 credit
// card) decides which of the trade form's controls show, with what prompts,
// and which account pays it.
//
// SetPayTypePrompts works on the controls of this table, by use name; the
// trade form declares them all, the subcontract form all but the job name.

#include <cstdint>
#include <string>

#include "runtime/text.h"
#include "vlmap/frame/choosers/account_kinds.h"

namespace rt {
class Window;
}
struct APINVBRecord;
struct APBATCHRecord;
struct APVENDORRecord;

namespace vlmap {

namespace paytype {
inline constexpr const char* kDueDate[] = {"?DueDatePrompt", "?APIB:DueDate", "?DueDateCalendar"};
inline constexpr const char* kJobName = "?JobName";
inline constexpr const char* kPaidDate[] = {"?PaidDatePrompt", "?APIB:PaidDate", "?PaidDateCalendar"};
inline constexpr const char* kCheckNoPrompt = "?CheckNoPrompt";
inline constexpr const char* kCheckNo = "?APIB:CheckNo";
inline constexpr const char* kPrintCheck = "?PrintCheck";
inline constexpr const char* kAccountPrompt = "?AccountPrompt";
inline constexpr const char* kAccount[] = {"?APIB:CheckingAccount", "?AccountLookup"};
inline constexpr const char* kHoldPayment = "?APIB:HoldPayment";
inline constexpr const char* kHoldReason = "?APIB:HoldReason";
inline constexpr const char* kAccountDesc = "?LOC:ACCOUNTDESC";
}  // namespace paytype

// Shows and hides the pay-type controls for the invoice's pay type, sets the
// check-number and account prompts and, for a prepaid invoice, shows the
// account's description in `accountDesc`. The "Print Check" button shows
// for a hand check only to a user who may print checks (`mayPrintChecks`);
// the instant check asks for the right again when it prints.
void SetPayTypePrompts(rt::Window& window, const APINVBRecord& invoice, bool mayPrintChecks,
                       rt::Text<30>& accountDesc);

// The kind of account that pays an invoice of the pay type: a checking
// account for a hand check, a credit card for a card; any other pays none.
AccountKind PayAccountKind(std::uint8_t prePaid);

// The description of the account in GLMASTER (open), blank when there is
// no such account.
std::string ShowAccountDescription(const rt::Text<12>& account);

// Fills the paying account, check number and paid date for the pay type
// from the batch, the vendor, the company record `company` and the chart of
// accounts (GLMASTER open); `accountDesc` shows the account's description.
struct CompanyAccounts {
    rt::Text<12> checking;  // the company's default checking account
};
void DefaultPayAccount(APINVBRecord& invoice, const APBATCHRecord& batch, const APVENDORRecord& vendor,
                       const CompanyAccounts& company, rt::Text<30>& accountDesc);

}  // namespace vlmap
