#pragma once
// The demo company's posted invoices and their payments, written the one way
// books are seeded (suite/books): entered in a batch of their own and posted
// by the invoice posting; a pending payment is stored through the payment
// layer, as the payment windows store it.

#include <cstdint>
#include <functional>
#include <vector>

#include "runtime/date.h"
#include "suite/books/books.h"
#include "vlmap/payments/pay_types.h"

namespace host {

// The batch the demo enters its seeded invoices in before posting them.
constexpr uint16_t kSeedBatch = 20;

// The date `days` before today, kept inside this year, whose months are
// the demo's open fiscal periods.
rt::Date daysBack(int days);

// The demo's fiscal periods: the months from January two years back to
// January next year (where invoices dated past the year's end fall),
// numbered from 1 in date order, all open.
std::vector<books::Period> demoPeriods();
// The number of the demo's period that `date` falls in.
uint16_t demoPeriod(rt::Date date);

// Enters the invoices in the seed batch and posts it; answers false (the
// reason printed) when that fails.
bool postDemoInvoices(const std::vector<books::Invoice>& invoices);

// Selects the posted invoice for payment in full by `payType` (a hand check
// or card payment as `hand` gives it): its lines' unpaid amounts become
// pending and its pending payment rows are written with their line shares.
// API, APD, APIP and APDP must be open. Answers false when it is not stored.
bool payInFull(uint32_t invoice, uint8_t payType, const vlmap::HandPayment& hand = {});

// The number of the company's last journal (SYS:LastJournalNo), 0 when it
// has no record; SYS must be open.
int32_t lastJournal();

// Hands each ledger line of journal `journal` to `line`, in the GLT buffer;
// GLT must be open.
void readJournal(int32_t journal, const std::function<void()>& line);

}  // namespace host
