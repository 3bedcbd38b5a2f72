#pragma once
// The pay type of a payment being chosen (0 check, 1 hand check, 2 credit
// card, 3 EFT, 4 check carrying an EFT pre-notification) and what a payment
// row stores for it: the stored pay type (0, 1 or 3; 2 is never stored, a
// card payment is 1 with the check number "Card", a pre-notification check
// 0 with "PreNote"), the check number, the paid date and the account.

#include <cstdint>

#include "runtime/date.h"
#include "runtime/text.h"

struct APINVRecord;

namespace vlmap {

enum PayChoice : uint8_t { PayByCheck = 0, PayByHand = 1, PayByCard = 2, PayByEft = 3, PayByPreNoteCheck = 4 };

// Number, date and account of a hand or card payment.
struct HandPayment {
    rt::Text<15> number;
    rt::Date date = 0;
    rt::Text<12> account;
};

// The invoice's pending hand payment (its number holds at most 12 characters).
HandPayment PendingHandPayment(const APINVRecord& invoice);

struct StoredPayType {
    uint8_t handCheck = 0;
    rt::Text<15> checkNumber;
    rt::Date paidDate = 0;
    rt::Text<12> account;
};

// What a row paid by `choice` stores; number, date and account come from
// `hand` for a hand payment, date and account for a card payment. Any value
// outside 0-4 is a check.
StoredPayType StoredPayTypeOf(uint8_t choice, const HandPayment& hand);

}  // namespace vlmap
