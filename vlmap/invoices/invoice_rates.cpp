/*
 * Turns two amounts into a percent, and a percent into an amount.
 */
#include "vlmap/invoices/invoice_rates.h"

namespace vlmap {
namespace {
const rt::Decimal kHundred(100);
}

rt::Decimal PercentOf(const rt::Decimal& part, const rt::Decimal& base) {
    if (base.isZero()) return {};
    return part * kHundred / base;
}

// 99.99 at 7.5 percent gives 7.49925, returned as 7.50.
rt::Decimal RateOf(const rt::Decimal& amount, const rt::Decimal& ratePercent) {
    return (amount * ratePercent / kHundred).rounded(2);
}

}  // namespace vlmap
