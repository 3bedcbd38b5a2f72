/*
 * Looks a check number up in the posted payments first and then in the batch payments, and lets
 * the user decide when it turns up. FindCheckNumberUse does the search and reports the first kind
 * of use it meets, so a number found in both files counts as posted. ConfirmCheckNumber turns that
 * answer into a question and blanks the caller's number when the user gives it up.
 */
#include "vlmap/payments/duplicate_check_number.h"

#include <string>

#include "runtime/window/user_port.h"
#include "suite/data/access.h"
#include "suite/data/invoice_files.h"
#include "suite/data/payment_files.h"
#include "vlmap/batches/services.h"
#include "vlmap/frame/procedure_files.h"

namespace vlmap {
namespace {

// Reads the rows of `file` whose check number is `number` until `found`
// holds for one. The posted file's key ignores letter case, the batch
// file's does not; the rows read are those of the key's spelling.
template <class R, class Found>
bool anyWithNumber(rt::File<R>& file, const std::string& number, Found found) {
    bool any = false;
    const rt::KeyRef key = file.key("KEYCHECKNUMBER");
    file.CLEAR();
    file.CheckNumber = number;
    ReadRowsWhile(file, key, [&] { return rt::UPPER(file.CheckNumber.str()) == rt::UPPER(number); },
                  [&] {
                      any = found();
                      return !any;
                  });
    return any;
}

bool sameAccount(const rt::Text<12>& row, const rt::Text<12>& account) { return account.empty() || row == account; }

}  // namespace

CheckNumberUse FindCheckNumberUse(std::string_view typed, const rt::Text<12>& account, uint32_t invoiceID) {
    const std::string number = rt::CLIP(typed);
    // "Card" is matched exactly as spelled; a number typed as "CARD" is searched for like any
    // other.
    if (number.empty() || number == "Card") return CheckNumberUse::Unused;
    ProcedureFiles files{Access.APIPALIAS, Access.APINVPMB};
    // Files that cannot be opened give Unused, and so no warning.
    if (!files.Open()) return CheckNumberUse::Unused;
    if (anyWithNumber(APIP1, number, [&] { return APIP1.Posted == 1 && sameAccount(APIP1.CheckingAccount, account); }))
        return CheckNumberUse::Posted;
    // With an invoiceID of 0 a batch row of any nonzero invoice counts as another invoice's.
    if (anyWithNumber(APIPB, number,
                      [&] { return APIPB.InvoiceID != invoiceID && sameAccount(APIPB.CheckingAccount, account); }))
        return CheckNumberUse::OtherInvoice;
    return CheckNumberUse::Unused;
}

bool ConfirmCheckNumber(rt::Text<15>& number, const rt::Text<12>& account, uint32_t invoiceID,
                        std::string_view lineBreak) {
    const CheckNumberUse use = FindCheckNumberUse(number.str(), account, invoiceID);
    if (use == CheckNumberUse::Unused) return true;
    const std::string where = use == CheckNumberUse::Posted ? " has already been posted."
                                                            : " has already been used on another unposted invoice.";
    // The buttons count from 1, so No is 1 and Yes is 2; an answer other than 2 blanks the number.
    if (rt::MESSAGE("Check number " + rt::CLIP(number.str()) + where + std::string(lineBreak) +
                        "Are you sure you want to use this check number?",
                    "Duplicate Check Number Warning", rt::Icon::Exclamation, "&No|&Yes") == 2)
        return true;
    number = "";
    return false;
}

}  // namespace vlmap
