#include "vlmap/payments/pay_types.h"

#include "suite/data/invoice_files.h"

namespace vlmap {

HandPayment PendingHandPayment(const APINVRecord& invoice) {
    return {invoice.PendingHandCheck, invoice.PendingHandCheckDate, invoice.PendingCheckingAccount};
}

StoredPayType StoredPayTypeOf(uint8_t choice, const HandPayment& hand) {
    switch (choice) {
    case PayByHand: return {1, hand.number, hand.date, hand.account};
    case PayByCard: return {1, "Card", hand.date, hand.account};
    case PayByEft: return {3, "", 0, ""};
    case PayByPreNoteCheck: return {0, "PreNote", 0, ""};
    default: return {0, "", 0, ""};
    }
}

}  // namespace vlmap
