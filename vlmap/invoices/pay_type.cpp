/*
 * Works out from an invoice's pay type which account pays it and which controls the form shows.
 * DefaultPayAccount changes the record; SetPayTypePrompts only reads it and sets the window. After
 * a change of pay type they run in that order, since the description shown belongs to the account
 * just chosen. Account lookups go through the shared GLM buffer and overwrite what it held.
 */
#include "vlmap/invoices/pay_type.h"

#include <optional>

#include "runtime/window/window.h"
#include "suite/data/access.h"
#include "suite/data/gl_files.h"
#include "suite/data/invoice_files.h"
#include "suite/data/vendor_files.h"
#include "vlmap/frame/row_reads.h"

namespace vlmap {
namespace {

void show(rt::Window& window, const char* use, bool shown) { window.control(use).hidden = !shown; }

// N is deduced from the table, so a control added to one of the header's arrays is shown and
// hidden with its group.
template <std::size_t N>
void show(rt::Window& window, const char* const (&uses)[N], bool shown) {
    for (const char* use : uses) show(window, use, shown);
}

// Is the account in the chart of accounts, of type "V" (a credit card)?
bool isCardAccount(const rt::Text<12>& account) {
    if (account.empty()) return false;
    GLM.Account = account;
    return Access.GLMASTER.TryFetch(GLM.key("KEYACCOUNT")) == 0 && GLM.AccountType == "V";
}

// The first card account of the chart, when there is one.
std::optional<rt::Text<12>> firstCardAccount() {
    // A cleared buffer positions at the lowest key, so the card account found is the first in
    // account order.
    GLM.CLEAR();
    if (GLM.SET(GLM.key("KEYACCOUNT")) != 0) return std::nullopt;
    while (RowRead(GLM.NEXT()))
        if (GLM.AccountType == "V") return GLM.Account;
    return std::nullopt;
}

}  // namespace

void SetPayTypePrompts(rt::Window& window, const APINVBRecord& invoice, bool mayPrintChecks,
                       rt::Text<30>& accountDesc) {
    using namespace paytype;
    const int type = invoice.PrePaid;
    // A value other than 1 or 2 counts as open, so an unexpected one shows the due date and not
    // the account controls.
    const bool open = type != 1 && type != 2;
    show(window, kDueDate, open);
    if (rt::Control* jobName = window.find(kJobName)) jobName->hidden = !open;  // a form's default job
    show(window, kPaidDate, !open);
    show(window, kCheckNoPrompt, !open);
    show(window, kCheckNo, !open);
    show(window, kPrintCheck, type == 1 && mayPrintChecks);
    show(window, kAccountPrompt, !open);
    show(window, kAccount, !open);
    show(window, kHoldPayment, open);
    show(window, kHoldReason, open && invoice.HoldPayment == 1);
    show(window, kAccountDesc, !open);
    // An open invoice keeps the prompt texts it had, as both prompts are hidden then.
    if (type == 1) {
        window.control(kCheckNoPrompt).text = "Check No.";
        window.control(kAccountPrompt).text = "Checking Acct";
    } else if (type == 2) {
        window.control(kCheckNoPrompt).text = "Pay Type";
        window.control(kAccountPrompt).text = "Card Acct";
    }
    if (!open) accountDesc = ShowAccountDescription(invoice.CheckingAccount);
}

AccountKind PayAccountKind(std::uint8_t prePaid) {
    return prePaid == 1 ? AccountKind::Checking : prePaid == 2 ? AccountKind::CreditCard : AccountKind::Any;
}

std::string ShowAccountDescription(const rt::Text<12>& account) {
    GLM.CLEAR();
    GLM.Account = account;
    if (Access.GLMASTER.TryFetch(GLM.key("KEYACCOUNT")) != 0) return {};
    return GLM.Description.str();
}

void DefaultPayAccount(APINVBRecord& invoice, const APBATCHRecord& batch, const APVENDORRecord& vendor,
                       const CompanyAccounts& company, rt::Text<30>& accountDesc) {
    // The check number "Card" marks an invoice already set up for a card. The cases below use it
    // to tell a fresh change of pay type from a repeated call, which must not replace an account
    // the user chose.
    switch (invoice.PrePaid) {
    case 0:
        invoice.CheckingAccount = "";
        invoice.CheckNo = "";
        invoice.PaidDate = 0;
        return;
    case 1:
        // An account left from a card is replaced even though it is filled, the batch's account
        // going before the company's. Any other filled account stays, and its description is not
        // read again.
        if (invoice.CheckNo == "Card" || invoice.CheckingAccount.empty()) {
            invoice.CheckingAccount = !batch.CheckingAccount.empty() ? batch.CheckingAccount : company.checking;
            accountDesc = ShowAccountDescription(invoice.CheckingAccount);
        }
        // Cleared only now, because the test above still needs the mark.
        if (invoice.CheckNo == "Card") invoice.CheckNo = "";
        break;
    case 2:
        if (invoice.CheckNo != "Card") {
            // An account that is already a card account is kept. Otherwise the batch's card comes
            // first, then the vendor's, then the first in the chart.
            if (!isCardAccount(invoice.CheckingAccount)) {
                if (!batch.CreditCardAccount.empty())
                    invoice.CheckingAccount = batch.CreditCardAccount;
                else if (!vendor.DefaultCreditCard.empty())
                    invoice.CheckingAccount = vendor.DefaultCreditCard;
                else if (auto card = firstCardAccount())
                    invoice.CheckingAccount = *card;  // without one the account stays as it is
            }
            accountDesc = ShowAccountDescription(invoice.CheckingAccount);
            invoice.CheckNo = "Card";
        }
        break;
    default:
        return;
    }
    // Reached only for a hand check or a card. A paid date already entered is kept.
    if (invoice.PaidDate == 0) invoice.PaidDate = invoice.InvoiceDate;
}

}  // namespace vlmap
