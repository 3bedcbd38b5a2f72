#pragma once
// GetHandcheckInfo: "Hand Payment Information", the number, date and account
// of a payment made outside the check run, by handwritten check or by credit
// card. It reads HandCheckFlag (2 opens it for a card) and hands its answer
// back in this thread's HandCheckNumber ("Card" for a card), HandCheckDate
// and HandCheckAccount; HandCheckCancelled is 1 when the user cancelled. It
// also sets DefaultCheckingAccount (the company's) and
// DefaultCreditCardAccount (the ledger's first card account). It writes no
// file; REPORTFILTER is the caller's again when it closes.
//
// A hand-check number longer than 12 characters is refused: the invoice
// keeps 12 characters of its pending hand check, and the payment rows must
// carry the number the invoice shows.

void GetHandcheckInfo();
