#pragma once
// The retention a retention payment invoice's release lines reserve on the
// earlier invoices: APINV RetentionToBePosted grows by what a saved invoice
// releases, until the posting turns it into retention billed.
//
// What is reserved is tracked per earlier invoice, so each saved change adds
// only its difference, a refused save adds nothing twice, lines replaced by
// a new job or cost code give back what they held, and a cancelled form
// puts back what stood when it opened. Each change is an add of a difference
// read and written in one step; a write refused because another user changed
// the row meanwhile is read again and retried, so two users releasing the
// same invoice never lose each other's amounts.

#include <cstdint>
#include <map>

#include "runtime/decimal.h"

namespace vlmap {

// Released amount per earlier invoice (APDB:RecInvID → sum of APDB:AmtRec).
using Reservations = std::map<uint32_t, rt::Decimal>;

// What the lines of batch invoice `invoiceID` release (APDETB open).
Reservations ReleasedByLines(uint32_t invoiceID);

// Moves the earlier invoices from what `reserved` says stands on them to
// `wanted`: each gets the difference added to its RetentionToBePosted, and its
// PayStatusFlag "U" while something is reserved, else "O". `reserved` follows
// every row written. A row that cannot be read or written is shown with the
// runtime's error text and " Saving APInv", and stays as it was in
// `reserved`. Answers whether every row was written.
bool MoveReservations(Reservations& reserved, const Reservations& wanted);

}  // namespace vlmap
