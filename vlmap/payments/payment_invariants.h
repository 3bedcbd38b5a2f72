#pragma once
// A check of the payment files against the rules every writer keeps:
//  1. a pending row (posted value 0) carries no posting (no fiscal period,
//     label, journal or ledger line), its shares are pending, its pay type
//     is 0, 1, 3 or 4; rows that are posted or marked by a check run are
//     never changed (checked against a snapshot taken before);
//  2. the invoice's pending amount, discount and retention equal the sums
//     over its rows not yet posted (those a check run has marked included),
//     and no such row names a missing invoice;
//  3. a pending row of a trade invoice that pays an amount or a discount has
//     shares adding up to both, a retention-only row has none, and the rows
//     of other invoices have no shares at all;
//  4. each share of a trade row names a line of the invoice with the row's
//     co-payee and, for a job line, the row's job; no two paying rows of an
//     invoice have the same co-payee and job;
//  5. pending rows carry the invoice's pending hand-check number (a
//     pre-notification check "PreNote" beside a blank one), date and
//     account, and a row without shares the invoice's pending co-payee.
// The files are read through buffers of the check's own; the caller's
// buffers stay as they are.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "runtime/store/file.h"
#include "suite/data/payment_files.h"
#include "vlmap/frame/row_reads.h"

namespace vlmap {

// Every row of `file` (a check's own buffer), in the order it was added; a
// file that cannot be opened is noted in `problems`.
template <class R>
std::vector<R> ReadAllRows(rt::File<R>& file, std::vector<std::string>& problems) {
    std::vector<R> all;
    const bool wasOpen = file.isOpen();
    if (!wasOpen && file.OPEN(rt::ReadOnly | rt::DenyNone) != 0) {
        problems.push_back(file.table() + " cannot be opened");
        return all;
    }
    file.SET();
    while (RowRead(file.NEXT())) all.push_back(file.record());
    if (!wasOpen) file.CLOSE();
    return all;
}

// The posted and check-run-marked rows with their shares, as they stand.
struct SettledPayments {
    std::map<uint32_t, APINVPMTRecord> rows;                // by record number
    std::map<uint32_t, std::vector<APDETPMTRecord>> shares;  // by payment row
};
SettledPayments TakeSettledPayments();

// One text per broken rule, naming the invoice or row; empty when all hold.
// With `before`, rows settled then must stand unchanged.
std::vector<std::string> PaymentProblems(const SettledPayments* before = nullptr);

}  // namespace vlmap
