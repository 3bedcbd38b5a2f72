#pragma once
// HoldPayment: "Placing a Payment Hold", where the user types why a posted
// invoice is held. It reads and writes no file: the caller sets
// HoldPaymentResponse to "0" and clears HoldPaymentReason, calls it, and
// when the response reads 1 ("Place Hold") holds the invoice with the
// reason. Both hand-overs belong to the calling thread.

#include "runtime/text.h"

void HoldPayment();

namespace vlmap {

extern thread_local rt::Text<20> HoldPaymentResponse;
extern thread_local rt::Text<30> HoldPaymentReason;

}  // namespace vlmap
