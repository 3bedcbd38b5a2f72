#pragma once
// The check-number test of hand checks (the invoice forms, the hand payment
// and the changed payment): a hand check's number may already stand on a
// posted payment (APINVPMT) or on another unposted invoice's payment
// (APINVPMB) of the same checking account. The invoice's own payment does not count, nor do a
// blank number or a card payment's "Card".

#include <cstdint>
#include <string_view>

#include "runtime/text.h"

namespace vlmap {

enum class CheckNumberUse { Unused, Posted, OtherInvoice };

// Where `number` of checking `account` has been used, leaving aside the
// payment of batch invoice `invoiceID`. A blank account matches every
// account. Letter case counts only where the batch file's key orders by it.
// Opens the two payment files itself.
CheckNumberUse FindCheckNumberUse(std::string_view number, const rt::Text<12>& account, uint32_t invoiceID);

// The warning when a hand check's `number` on `account` has been used (the
// payment of batch invoice `invoiceID` aside; 0 for a posted invoice's
// pending payment): the user keeps it or gives it up. `lineBreak` stands
// between the finding and the question. Answers false when given up:
// `number` is blank, and the form puts the focus back on it and ends the
// event.
bool ConfirmCheckNumber(rt::Text<15>& number, const rt::Text<12>& account, uint32_t invoiceID,
                        std::string_view lineBreak = "|");

}  // namespace vlmap
