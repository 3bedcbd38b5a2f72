/*
 * Pairs the control names a window passes in with a phrase on what each entry takes, in the order
 * number, date, account.
 */
#include "vlmap/payments/hand_payment_entries.h"

namespace vlmap {

std::vector<NeededEntry> HandPaymentEntries(const std::string& number, const std::string& date,
                                            const std::string& account) {
    return {{.use = number, .takes = "the number written on the check"},
            {.use = date, .takes = "the date of the payment"},
            {.use = account, .takes = "the general ledger account that pays"}};
}

}  // namespace vlmap
