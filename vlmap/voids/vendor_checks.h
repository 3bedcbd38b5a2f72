#pragma once
// The checks paid to one vendor, as the check void form offers them: one row
// per check number, checking account and posting journal (two checks that
// share a number are offered apart), every card payment by itself, the
// parts of a check whose number carries a colon ("1001:2") folded into one
// row under the highest part's number, newest first. Voided checks and the
// reversing rows of their voids are not offered.

#include <cstdint>
#include <deque>
#include <string>
#include <unordered_map>
#include <vector>

#include "runtime/date.h"
#include "runtime/decimal.h"
#include "vlmap/voids/void_queue.h"

namespace vlmap {

// One posted payment row, as the list reads it.
struct CheckPayment {
    std::string number;   // APIP:CheckNumber without trailing blanks
    rt::Date date = 0;    // APIP:PaidDate
    rt::Decimal amount;   // APIP:AmountPaid
    uint32_t recordId = 0;
    std::string account;  // APIP:CheckingAccount without trailing blanks
    int32_t journal = 0;  // APIP:PostedJournalNo
};

// One row of the list (VendorCheckQueue).
struct VendorCheck {
    std::string AVQCHECKNO;
    rt::Date AVDATE = 0;
    rt::Decimal AVAMOUNT;  // the first payment row's amount, not the check's total
    uint32_t AVAPIPID = 0;  // a card payment's row; 0 for a check
    std::string AVQCHECKINGACCOUNT;
    int32_t AVJOURNAL = 0;  // the journal that posted the check
};

// The list built row by row in reading order. Each payment is compared with
// the rows listed before it, in list order, until one decides: the same
// number on the same account in the same journal is listed already (but
// never a card payment);
// a number with a colon and a row of the same number before its colon keeps
// the larger of the two numbers (a row without a colon takes the payment's)
// unless both agree up to the character after the colon. Only rows of the
// same number before its colon can decide, so they are found by that number.
class VendorCheckList {
public:
    void take(const CheckPayment& payment);
    // Newest first; checks awaiting their void (`awaiting`) left out.
    std::vector<VendorCheck> rows(const std::vector<VoidQueueEntry>& awaiting, uint32_t vendor) const;

private:
    std::deque<VendorCheck> rows_;  // grows without moving the rows listed
    std::unordered_map<std::string, std::vector<std::size_t>> byStem_;  // number before its colon -> rows
};

// The vendor's checks from its posted invoices' payment rows
// (LoadVendorChecks), without the checks in `awaiting`.
std::vector<VendorCheck> LoadVendorChecks(uint32_t vendor, const std::vector<VoidQueueEntry>& awaiting);

}  // namespace vlmap
