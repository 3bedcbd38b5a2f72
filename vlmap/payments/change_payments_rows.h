#pragma once
// The save of a changed pending payment: the invoice's pending fields and
// its new payment rows, written together in one transaction over APINV,
// APDETAIL, APINVPMT and APDETPMT, so that the rows and the invoice's totals
// never disagree on file.
//
// A trade invoice's rows are formed from its lines' pending amounts: the
// lines of one job (job lines) or of no job (other lines) and one co-payee
// share a row; the discount is shared over the lines with a pending amount,
// moved from each row's amount to its discount. Any other invoice gets one
// row with its job and pending co-payee. Released retention is a row of its
// own.

#include <cstdint>

#include "runtime/decimal.h"
#include "vlmap/payments/pay_types.h"

namespace vlmap {

struct ChangedPayment {
    rt::Decimal amount;  // gross, discount included
    rt::Decimal discount;
    rt::Decimal retention;
    uint8_t payType = PayByCheck;  // 0 check, 1 hand check, 2 card, 3 EFT
    HandPayment hand;              // number ("Card" for a card), date, account
    uint16_t coPayee = 0;
};

// Sets the pending fields of the invoice in the APINV buffer from `payment`
// and replaces its pending rows; the buffer is written back (it must hold
// the invoice as last read or written through it). Answers false after
// telling the user when the files are in use or a write fails: then nothing
// is written and the buffer's pending fields are as before.
bool StoreChangedPayment(const ChangedPayment& payment);

}  // namespace vlmap
