#pragma once
// The invoice's taxes spread over its lines: the sales tax (ApportionTax) or
// the GST and PST (ApportionGSTPST), over the invoice's own lines or, for an
// invoice entered against a purchase order, over the order's lines and what
// this invoice bills on them. Shares are computed in decimals and rounded
// half away from zero to the cent; the last line of a kind takes what
// rounding leaves, so the lines always add up to the invoice's tax.

#include <optional>
#include <string_view>
#include <vector>

#include "runtime/decimal.h"

namespace vlmap {

// The PST rate of a province as a fraction ("BC" 0.07); none for a province
// without PST, a blank one or one that is not a province.
std::optional<rt::Decimal> PSTRate(std::string_view province);

// Shares of `total` in proportion to `bases`: each but the last
// ROUND(base × total / sum of bases, 0.01), 0 when the sum is 0; the last
// takes what is left.
std::vector<rt::Decimal> SpreadOver(const rt::Decimal& total, const std::vector<rt::Decimal>& bases);

// One line as the spreading sees it: its amount before tax, its tax coding,
// whether it bills anything (a purchase-order line only with a quantity this
// invoice) and its tax, second tax and total.
struct TaxLine {
    rt::Decimal amount;
    uint8_t taxable = 0;
    bool bills = true;
    rt::Decimal tax, pst, total;
};

// The invoice's amounts the spreading reads and sets.
struct TaxTotals {
    rt::Decimal preTax, tax, gst, pst, approved, notApproved, invoiceTotal;
};

// Spreads `totals.tax` over the lines coded 1 that bill; answers false when
// there is no such line (the tax is then 0).
bool SpreadSalesTax(std::vector<TaxLine>& lines, TaxTotals& totals, bool poLines);
// Spreads the GST over the lines coded 1 or 2 and the PST over those coded 1
// or 3 (that bill); a line's GST goes to `tax`, its PST to `pst`. A tax with
// no line of its kind is reset to 0 alone; answers false when one was.
bool SpreadGSTPST(std::vector<TaxLine>& lines, TaxTotals& totals, bool poLines);

// APIB:Tax spread over the lines of the invoice in the APINVB buffer
// (`poLines`: over the lines of its purchase order), the lines written and
// the invoice's pre-tax, distributed and total amounts set; "No Taxable Line
// Items" when no line is taxable.
void ApportionTax(bool poLines, rt::Dec<15, 2>& invoiceTotal);
// APIB:VATaxAmount and APIB:PSTAmount spread likewise, in one transaction.
// A purchase-order line coded for both keeps both shares in its tax.
void ApportionGSTPST(bool poLines, rt::Dec<15, 2>& invoiceTotal);

}  // namespace vlmap
