#pragma once
// The values payment selection hands from one procedure to the next.
//
// The hand-overs (the pay type being chosen, the hand payment's number, date
// and account, whether its dialog was cancelled, the co-payee, the
// pre-notification answer and the account defaults) belong to the thread
// that runs the procedures: two users selecting payments on two threads
// never pay by each other's hand check or co-payee.
//
// What the selection window keeps for every user (the "take discounts
// regardless of expiration date" box and the kind of the last search) is
// kept once for the module and read and written whole under a lock.

#include <cstdint>

#include "runtime/date.h"
#include "runtime/text.h"
#include "suite/data/shared_value.h"

namespace vlmap {

// ---- Per thread: the payment being chosen ----------------------------------

// 0 check, 1 hand check, 2 credit card, 3 EFT, 4 check with an EFT
// pre-notification (PayChoice).
extern thread_local uint8_t HandCheckFlag;
extern thread_local rt::Text<15> HandCheckNumber;  // "Card" for a card payment
extern thread_local rt::Date HandCheckDate;
extern thread_local rt::Text<12> HandCheckAccount;  // checking or card account
extern thread_local uint8_t HandCheckCancelled;     // 1: the hand payment dialog was cancelled
// The co-payee's vendor number (0 none) and the first 30 characters of its name.
extern thread_local uint32_t CoPayee;
extern thread_local rt::Text<30> SelectedVendorName;
// 1 a check carrying a pre-notification, 2 pre-notification off and pay by EFT, 0 cancelled.
extern thread_local uint8_t PrenoteChoice;
extern thread_local rt::Text<12> DefaultCheckingAccount;    // the company's checking account
extern thread_local rt::Text<12> DefaultCreditCardAccount;  // the first card account of the ledger

// Check, with blank number, date and account: where every selection starts.
void ClearHandPayment();

// ---- Module-wide -------------------------------------------------------------

extern suite::Shared<uint8_t> ForceDiscount;        // take discounts whatever their expiry
extern suite::Shared<rt::Text<1>> LastSearchKind;   // "S" text, "A" amount, "N" number; blank none

}  // namespace vlmap
