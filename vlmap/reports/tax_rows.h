#pragma once
// The sales tax report's data pass, apart from its pages: the paid invoices
// with tax that the tax format in the APLIMITS buffer selects, and their
// order. The files (APINV, APDETAIL, APVENDOR, LIMLIST) are open.

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/date.h"
#include "runtime/packed_fields.h"

namespace vlmap::reports {

// One invoice listed; its amount is the whole invoice's, its tax the
// invoice's own or, with a job limit, that of its lines of those jobs. The
// fields are packed: a row of a hundred thousand costs no allocation.
struct TaxRow {
    std::uint32_t vendor = 0;
    rt::Date paid = 0;
    rt::PackedText<50> name;
    rt::PackedText<20> invoiceNo;
    rt::PackedText<50> description;
    rt::PackedDec<15, 2> amount, tax;
    rt::PackedText<2> state;  // blank: the vendor has none (or is not on file)
};

// The invoices in file order.
std::vector<TaxRow> SelectTaxRows();
// The rows in print order: by state (blank first), then paid date ('d') or
// vendor name and paid date ('v'); any other print order keeps the file
// order. The rows stay where they are; the order is of pointers to them.
std::vector<const TaxRow*> OrderTaxRows(const std::vector<TaxRow>& rows);

}  // namespace vlmap::reports
