#pragma once
// A check of the batch payment files (APINVPMB, APDETPMB) against the
// invoices and lines of the batches, by the rules the save keeps:
//  1. an open invoice (APIB:PrePaid 0) has no payment row, nothing paid or
//     pending, no check number, account or paid date, pay status "O", and
//     its lines nothing paid and no shares;
//  2. a prepaid invoice has one unposted row paying the approved amount
//     less retention and discount (= APIB:Payments), with the invoice's
//     discount, pay type 1, check number ("Card" for a card payment), date,
//     account, job, pending co-payee and accounts; due date 0, pay status
//     "P", or "O" while retention is held;
//  3. each line of a prepaid invoice is paid its total and has one share of
//     that amount in the invoice's row, with the row's check number;
//  4. no row or share belongs to an invoice or line that is not there.
// The files are read through buffers of the check's own.

#include <string>
#include <vector>

namespace vlmap {

// One text per broken rule, naming the invoice, row or share; empty when all hold.
std::vector<std::string> BatchPaymentProblems();

}  // namespace vlmap
