#pragma once
// Large books for the benchmarks: the invoices of books::postInvoices,
// entered and posted with the rows that posting writes (the same rows,
// numbers and journal), but written by plain SQLite in one transaction
// instead of record by record through the store and the posting. The
// books builder's test builds one small book both ways and compares every
// row.
//
// The company is set up as for postInvoices (its record, chart and open
// periods). Job costs are not booked here: an invoice with a job line, or
// a subcontract invoice without lines, is refused. A refused invoice or a
// failed write throws std::runtime_error, and nothing is written.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "suite/books/books.h"

namespace books {

// Posts `count` invoices, invoice(k) the k-th (from 0), as postInvoices
// posts them in batch `batch`: one journal, the invoices in their order.
void bulkPostInvoices(uint16_t batch, std::size_t count, const std::function<Invoice(std::size_t)>& invoice);

// The same for a list of invoices.
void bulkPostInvoices(uint16_t batch, const std::vector<Invoice>& invoices);

}  // namespace books
