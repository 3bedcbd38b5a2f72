#pragma once
// ChangePayments: "Update Pending Payments", the pending payment of the
// posted invoice in the APINV buffer: how much is paid now (in full, or a
// part spread over a trade invoice's lines), by check, hand check, credit
// card or EFT, with which discount, retention and co-payee.
//
// On entry HandCheckFlag holds the pay type the caller chose (0 or 1). The
// line amounts and co-payees are written as they change; OK writes the
// invoice's pending fields and its new pending rows together (the APINV
// buffer holds what was written, so a form holding the invoice saves over
// it as its own write). Cancel, or closing the window, puts each line's
// pending amount and co-payee back as they were when the window opened, and
// leaves the buffer as it was but for the separate-check flag.
// GLOBALRESPONSE 1 after OK, else 2; HandCheckFlag keeps the pay type last
// chosen. REPORTFILTER is the caller's again when the window closes.
//
// A co-payee's vendor number must fit a payment row's 16 bits (at most
// 65535), and a hand-check number the invoice's 12 characters: longer ones
// are refused with a message.
void ChangePayments();
