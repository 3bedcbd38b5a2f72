#pragma once
// What has been billed, scheduled, paid and retained against one
// subcontract line (the job-cost line in the JCCOST buffer), and the
// invoices billed to it: the subcontract review form's figures.

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/date.h"
#include "runtime/decimal.h"

namespace vlmap {

// One invoice billed to the line.
struct ReviewInvoice {
    uint32_t record = 0;
    std::string invoice{};  // the first 20 characters of the invoice number
    rt::Date date = 0;
    rt::Decimal gross{}, retention{}, backcharge{}, net{}, payments{}, retentionReconciled{};
};

// Each row of the billing summary: not paid, scheduled, paid, total.
struct BillingRow {
    rt::Decimal unpaid{}, scheduled{}, paid{}, total{};
};

struct ReviewFigures {
    BillingRow gross;          // gross billings
    BillingRow retention;      // retention of the subcontract invoices
    rt::Decimal backcharges;   // under "not paid" and "total"
    BillingRow net;            // net billings of the subcontract invoices
    BillingRow retentionBilled;  // billings of the retention invoices
    rt::Decimal grossBilled, grossRemaining;
    rt::Decimal withheld, billedRetention, remainingRetention;
    rt::Decimal pendingChangeOrders;
    std::vector<ReviewInvoice> invoices;  // by invoice id
};

// The figures of the line in the JCCOST buffer. APINV, APDETAIL, APDETPMT,
// JCCOD and JCCOH must be open; their buffers are used. A line share of a
// payment counts as paid only once posted. A change-order line whose header
// is missing is not pending; a distribution line whose invoice is missing is
// listed with zero header figures.
ReviewFigures ReviewSubcontract();

}  // namespace vlmap
