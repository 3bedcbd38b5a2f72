#pragma once
// The batch rows of an invoice as the books builder enters them, apart
// from the store: what the builder adds through the store and the bulk
// path writes by SQL.

#include <cstdint>

#include "suite/books/books.h"
#include "suite/data/invoice_files.h"

namespace books::entry {

// The batch invoice in batch `batch`, numbered `id` (0: drawn when added).
APINVBRecord invoiceRow(uint16_t batch, const Invoice& invoice, uint32_t id);
// A line of the batch invoice `id`, numbered `lineId`; paid whole when the
// invoice is paid at entry.
APDETBRecord lineRow(const Invoice& invoice, const Line& line, uint32_t id, uint32_t lineId);
// The hand check's payment row of the batch invoice `id`, numbered
// `paymentId`.
APINVPMBRecord paymentRow(const Invoice& invoice, uint32_t id, uint32_t paymentId);
// A line's share of the payment row `paymentId`.
APDETPMBRecord shareRow(const APDETBRecord& line, uint32_t paymentId);

}  // namespace books::entry
