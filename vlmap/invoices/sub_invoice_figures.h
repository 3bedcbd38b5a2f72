#pragma once
// The figures of a subcontract invoice: what the subcontract's contract
// stands at, what was billed on it before, what this invoice bills, and the
// retention, backcharges, insurance surcharge, discount and totals that
// follow from it.
//
// Amounts are decimals of two places; percents and rates are the plain
// numbers of invoice_rates.h, so an amount typed comes back unchanged from
// the rate figured from it, and a stored invoice reopens to its own cents.

#include "runtime/decimal.h"
#include "vlmap/invoices/invoice_rates.h"

struct APINVBRecord;
struct JCCOSTRecord;

namespace vlmap {

struct SubInvoiceFigures {
    // The contract, from the subcontract's cost-code row.
    rt::Dec<15, 2> OriginalBudget, OriginalUnitBudget, OriginalContract, OriginalQuantity;
    rt::Dec<15, 2> ChangeOrders, ChangeOrderUnits, CurrentBudget, CurrentUnitBudget, UnitsToDate;
    rt::Decimal unitPrice;
    // Billed before this invoice: the job cost to date less its deduction,
    // and the other unposted subcontract invoices of the job and cost code.
    rt::Dec<15, 2> PriorBillingAmount;
    rt::Decimal PriorBillingPercent;
    // This invoice.
    rt::Dec<15, 2> BilledToDate, BilledToDateQuantity, ThisInvoiceAmount;
    rt::Decimal BilledToDatePercent, ThisInvoicePercent;
    rt::Decimal RetentionRate, InsBackChargeRate, DiscountRate;
    // Retention still held on the posted invoices of the job and cost code.
    rt::Dec<15, 2> RetainedAmount;
    // Totals.
    rt::Dec<15, 2> GrossAmount, BackCharges, NetAmount;
};

// The entries of the grid, the backcharge and the discount tabs.
enum class SubEntry {
    BilledToDate,
    BilledToDatePercent,
    BilledToDateQuantity,
    ThisInvoiceAmount,
    ThisInvoicePercent,
    Quantity,
    Retention,
    RetentionRate,
    BackCharged,
    InsBackChargeRate,
    WCSurchargeAmount,
    DiscountRate,
    Discount,
};

// The contract grid and the subcontract's retention rate from its row;
// `otherUnposted` is what the other unposted subcontract invoices of the job
// and cost code bill.
void LoadContractFigures(SubInvoiceFigures& f, const JCCOSTRecord& contract, const rt::Decimal& otherUnposted);

// The grid and totals of a stored invoice, over the contract loaded.
void ShowStoredFigures(SubInvoiceFigures& f, const APINVBRecord& invoice);

// Billed to date, its quantity and both percents again from this invoice's
// amount and quantity over the contract loaded.
void RefreshBilledToDate(SubInvoiceFigures& f, const APINVBRecord& invoice);

// The rule of an entry the user accepted, with the totals recalculated where
// the rule asks for it.
void EnterSubFigure(SubInvoiceFigures& f, APINVBRecord& invoice, SubEntry entry);

// The surcharge, backcharges, approved amount, net amount, non-discountable
// amount and discount, from the amount of this invoice.
void RecalcSubInvoiceTotals(SubInvoiceFigures& f, APINVBRecord& invoice);

}  // namespace vlmap
