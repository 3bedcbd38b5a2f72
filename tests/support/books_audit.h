#pragma once
// The books audit: an outside reader of a company's database (SQLite's own
// library, not the store) that checks what every posting must leave behind.
// Each breach it finds is one line of its answer; sound books answer "".
//
// - Every journal balances, as a whole and per entry (journal, vendor, date
//   and check number).
// - Each GLBAL row is the sum of its account's lines in its period plus the
//   declared opening balance, and every account and period with lines has
//   its row.
// - Each payables account (an invoice's SPAccount for a subcontract, else its
//   APAccount, the company's when blank, and the company's two) holds the
//   open payables of the posted invoices on it: approved less retention,
//   payments and discount taken. No invoice's payables are on the missing
//   account, a blank one or one not in the chart.
// - Where the company's settings name every account postings book to (each
//   control account set and in the chart), no line is on the
//   missing-accounts account.
// - Every posted payment row carries its check number and checking account.
// - Each check's cash line (credits less debits) is the sum of AmountPaid +
//   RetentionPaid of the posted payment rows naming it through GLTID; every
//   posted row that paid something names a line of its check number on its
//   checking account; no line with a check number on a checking account is
//   left unnamed.
// - A posted void's check nets to zero on every account of its lines and in
//   its payment rows (paid, discount, retention) and their shares. A void
//   naming its check's journal (JournalNo) is told apart by it from another
//   check of the same number: its lines and rows are that journal's and
//   their reversal's.
// - The paid and pending fields of every invoice and line equal their rows
//   and shares: posted rows make Payments, DiscountTaken and (with the
//   releases of posted retention payment invoices) RetentionBillingsApplied;
//   rows not yet posted make PendingPayments, DiscountToBePosted and (with
//   the releases waiting in batches) RetentionToBePosted. A batch invoice's
//   Payments + PendingPayments and DiscountToBePosted are its rows'.
// - No line, payment row or share names an invoice, row or line that is not
//   there, and no batch invoice a batch that is not there.
//
// Opening balances, which no posting wrote, are read from their declaration
// beside the database (books::kOpeningBalancesFile).

#include <string>

#include "suite/books/openings.h"

namespace vlmtest {

// What is wrong with the books of the company database at `database`.
std::string auditBooks(const std::string& database);
// What is wrong with its payment files alone (the paid and pending fields
// and the rows naming what is not there): for work that writes no ledger,
// such as choosing what to pay, over invoices no posting wrote.
std::string auditPaymentFiles(const std::string& database);

// The payment files' audit at a case's end, left out by a case that sets its
// files up faulted on purpose (rows or paid amounts made by hand).
class PaymentFilesAudit {
public:
    void faultedOnPurpose() { faulted_ = true; }
    std::string run(const std::string& database) const { return faulted_ ? "" : auditPaymentFiles(database); }

private:
    bool faulted_ = false;
};

}  // namespace vlmtest
