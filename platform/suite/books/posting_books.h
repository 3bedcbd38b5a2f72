#pragma once
// Small books for the posting tests and benchmarks, written straight into
// the store: a chart of accounts, the company record with its control
// accounts, an open June and a closed July, a job cost code, batches and
// invoices. A failed write throws std::runtime_error.

#include <cstdint>
#include <functional>

#include "runtime/date.h"

namespace postingbooks {

inline const rt::Date June15 = rt::DATE(6, 15, 2026);

// The accounts of the books.
namespace account {
inline const char* const Checking = "1000";
inline const char* const Payables = "2000";
inline const char* const Subcontracts = "2100";
inline const char* const Retention = "2200";
inline const char* const Discounts = "4900";
inline const char* const Expense = "5000";
inline const char* const MaterialCost = "5100";
inline const char* const SubcontractCost = "5200";
inline const char* const Backcharges = "6000";
inline const char* const Surcharges = "6100";
inline const char* const Missing = "9999";
}  // namespace account

// The chart, the company record (journal 41, current period 6), June open,
// July closed.
void addLedger();
// addLedger, and job J1 with cost code "100M" at 1,000.00 and 10 units.
void addBooks();
// Job J1's cost code `code` of cost type `type` with `cost` and `units` to date.
void addCostCode(const char* code, const char* type, int cost, int units);

// A batch invoice and its lines; `fill` sets the invoice's own fields over
// the defaults (vendor 12, trade, dated June 15, payables 2000).
void addBatchInvoice(uint16_t batch, uint32_t id, const std::function<void()>& fill);
// A line of a batch (APDETB) or posted (APDETAIL) invoice.
void addBatchLine(uint32_t invoice, uint32_t id, const char* type, const char* account, const char* amount);
void addJobLine(uint32_t invoice, uint32_t id, const char* costCode, const char* amount, int units, bool posted);
void addPostedLine(uint32_t invoice, uint32_t id, const char* account, const char* amount);
// A posted invoice, open and untouched; `fill` sets its fields over the defaults.
void addPostedInvoice(uint32_t id, const std::function<void()>& fill);

}  // namespace postingbooks
