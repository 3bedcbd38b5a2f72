#pragma once
// The sales tax report's data pass, apart from its pages: the paid invoices
// with tax that the tax format in the APLIMITS buffer selects, and their
// order. The files (APINV, APDETAIL, APVENDOR, LIMLIST) are open.

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/date.h"
#include "runtime/decimal.h"

namespace vlmap::reports {

// One invoice listed; its amount is the whole invoice's, its tax the
// invoice's own or, with a job limit, that of its lines of those jobs.
struct TaxRow {
    std::uint32_t vendor = 0;
    std::string name, invoiceNo;
    rt::Date paid = 0;
    std::string description;
    rt::Decimal amount, tax;
    std::string state;  // blank: the vendor has none (or is not on file)
};

// The invoices in file order.
std::vector<TaxRow> SelectTaxRows();
// By state (blank first), then paid date ('d') or vendor name and paid date
// ('v'); any other print order keeps the file order.
void OrderTaxRows(std::vector<TaxRow>& rows);

}  // namespace vlmap::reports
