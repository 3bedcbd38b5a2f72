#pragma once
// UpdateAPHist: one vendor's 1099 history for a year ("Adding a Vendor
// Record", "Changing a Vendor Record", "Viewing a Vendor Record") with the
// vendor's 1099 form, box and Federal ID. The request comes in
// GLOBALREQUEST (insert, change or view; a delete is refused), the record
// for a change or view in the APHIST buffer; a new record takes the 1099
// year. OK writes the vendor, a change note when the company keeps them,
// and the history; the response goes to GLOBALRESPONSE.
//
// Only a user allowed to change vendors may add or change (else "Access
// Denied"). Refused on OK, nothing written: a box the vendor's form has no
// amount for, a second record of one vendor and year, a vendor another user
// changed meanwhile.
void UpdateAPHist();

// RecalcYTD: "Recalculate Balances", the year to recalculate; it changes no
// data whichever button is pressed.
void RecalcYTD();
