#pragma once
// UpdateAPPaySelect: "Selecting an Invoice for Payment", the payment options
// of the posted invoice in the APINV buffer: hold its payment (with a
// reason), where the payment is sent, whether the check stub lists its
// lines, and its pending payment (through ChangePayments).
//
// GLOBALREQUEST 2 changes the invoice, 6 shows it; an insert or delete is
// refused. OK writes the invoice back and answers GLOBALRESPONSE 1; Cancel
// writes nothing of the form (2). A pending payment changed meanwhile is on
// file already, with its rows: the form saves over that write as its own.
// OK and Cancel refuse a pending total beyond the invoice's amount (below
// it for a credit invoice).
void UpdateAPPaySelect();
