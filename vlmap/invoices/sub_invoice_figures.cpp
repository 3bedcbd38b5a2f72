#include "vlmap/invoices/sub_invoice_figures.h"

#include "suite/data/invoice_files.h"
#include "suite/data/jc_files.h"
#include "vlmap/invoices/invoice_terms.h"

namespace vlmap {
namespace {

// With a rate and no retention yet, the retention follows the amount.
void retentionFollows(SubInvoiceFigures& f, APINVBRecord& invoice) {
    if (!f.RetentionRate.isZero() && invoice.Retention.value().isZero())
        invoice.Retention = RateOf(f.ThisInvoiceAmount, f.RetentionRate);
}

void bothPercents(SubInvoiceFigures& f) {
    f.BilledToDatePercent = PercentOf(f.BilledToDate, f.CurrentBudget);
    f.ThisInvoicePercent = PercentOf(f.ThisInvoiceAmount, f.CurrentBudget);
}

// A quantity billed: priced at the unit price, when there is one.
void quantityBilled(SubInvoiceFigures& f, APINVBRecord& invoice) {
    if (f.unitPrice.isZero()) return;
    f.ThisInvoiceAmount = (invoice.Quantity.value() * f.unitPrice).rounded(2);
    f.BilledToDate = f.ThisInvoiceAmount.value() + f.PriorBillingAmount.value();
    bothPercents(f);
    retentionFollows(f, invoice);
    RecalcSubInvoiceTotals(f, invoice);
}

}  // namespace

void LoadContractFigures(SubInvoiceFigures& f, const JCCOSTRecord& contract, const rt::Decimal& otherUnposted) {
    f.PriorBillingAmount = contract.CostToDate.value() - contract.PriorBillingDeduction.value() + otherUnposted;
    f.CurrentBudget = contract.CurrentBudget;
    f.OriginalBudget = contract.OriginalBudget;
    f.OriginalContract = contract.OriginalContract;
    f.ChangeOrders = contract.CurrentBudget.value() - contract.OriginalContract.value();
    f.OriginalUnitBudget = contract.OriginalUnitBudget;
    f.ChangeOrderUnits = contract.ChangeOrderUnits;
    f.CurrentUnitBudget = contract.CurrentUnitBudget;
    f.UnitsToDate = contract.UnitsToDate;
    f.OriginalQuantity = contract.CurrentUnitBudget.value() - contract.ChangeOrderUnits.value();
    f.PriorBillingPercent = PercentOf(f.PriorBillingAmount, f.CurrentBudget);
    f.RetentionRate = contract.RetentionRate.value();
    f.unitPrice = contract.UnitPrice.value();
}

void ShowStoredFigures(SubInvoiceFigures& f, const APINVBRecord& invoice) {
    f.BackCharges = invoice.BackCharged.value() + invoice.WCSurchargeAmount.value();
    f.GrossAmount = invoice.ApprovedAmount.value() + f.BackCharges.value();
    f.NetAmount = f.GrossAmount.value() - f.BackCharges.value() - invoice.Retention.value();
    f.ThisInvoiceAmount = f.GrossAmount;
    f.BilledToDate = f.ThisInvoiceAmount.value() + f.PriorBillingAmount.value();
    bothPercents(f);
    f.RetentionRate = PercentOf(invoice.Retention, f.GrossAmount);
    f.DiscountRate = InvoiceDiscountRate(invoice);
    f.InsBackChargeRate = PercentOf(invoice.WCSurchargeAmount, f.ThisInvoiceAmount);
    f.BilledToDateQuantity = f.UnitsToDate.value() + invoice.Quantity.value();
}

void RefreshBilledToDate(SubInvoiceFigures& f, const APINVBRecord& invoice) {
    f.BilledToDate = f.ThisInvoiceAmount.value() + f.PriorBillingAmount.value();
    f.BilledToDateQuantity = f.UnitsToDate.value() + invoice.Quantity.value();
    bothPercents(f);
}

void EnterSubFigure(SubInvoiceFigures& f, APINVBRecord& invoice, SubEntry entry) {
    switch (entry) {
    case SubEntry::BilledToDate:
        f.ThisInvoiceAmount = f.BilledToDate.value() - f.PriorBillingAmount.value();
        bothPercents(f);
        retentionFollows(f, invoice);
        break;
    case SubEntry::BilledToDatePercent:
        f.BilledToDate = RateOf(f.CurrentBudget, f.BilledToDatePercent);
        f.ThisInvoiceAmount = f.BilledToDate.value() - f.PriorBillingAmount.value();
        bothPercents(f);
        retentionFollows(f, invoice);
        break;
    case SubEntry::BilledToDateQuantity:
        invoice.Quantity = f.BilledToDateQuantity.value() - f.UnitsToDate.value();
        quantityBilled(f, invoice);
        return;
    case SubEntry::Quantity:
        f.BilledToDateQuantity = invoice.Quantity.value() + f.UnitsToDate.value();
        quantityBilled(f, invoice);
        return;
    case SubEntry::ThisInvoiceAmount:
        f.BilledToDate = f.ThisInvoiceAmount.value() + f.PriorBillingAmount.value();
        bothPercents(f);
        if (!f.RetentionRate.isZero()) invoice.Retention = RateOf(f.ThisInvoiceAmount, f.RetentionRate);
        break;
    case SubEntry::ThisInvoicePercent:
        f.ThisInvoiceAmount = RateOf(f.CurrentBudget, f.ThisInvoicePercent);
        f.BilledToDate = f.ThisInvoiceAmount.value() + f.PriorBillingAmount.value();
        bothPercents(f);
        retentionFollows(f, invoice);
        break;
    case SubEntry::Retention:
        f.RetentionRate = PercentOf(invoice.Retention, f.ThisInvoiceAmount);
        if (invoice.NonDiscountable.value().isZero()) invoice.NonDiscountable = invoice.Retention;
        break;
    case SubEntry::RetentionRate:
        invoice.Retention = RateOf(f.ThisInvoiceAmount, f.RetentionRate);
        if (invoice.NonDiscountable.value().isZero()) invoice.NonDiscountable = invoice.Retention;
        break;
    case SubEntry::BackCharged:
    case SubEntry::InsBackChargeRate: break;
    case SubEntry::WCSurchargeAmount:
        f.InsBackChargeRate = PercentOf(invoice.WCSurchargeAmount, f.GrossAmount);
        break;
    case SubEntry::DiscountRate:
        CalcInvoiceDiscount(invoice, f.DiscountRate);
        return;
    case SubEntry::Discount:
        f.DiscountRate = InvoiceDiscountRate(invoice);
        return;
    }
    RecalcSubInvoiceTotals(f, invoice);
}

void RecalcSubInvoiceTotals(SubInvoiceFigures& f, APINVBRecord& invoice) {
    f.GrossAmount = f.ThisInvoiceAmount;
    invoice.WCSurchargeAmount = RateOf(f.GrossAmount, f.InsBackChargeRate);
    f.BackCharges = invoice.WCSurchargeAmount.value() + invoice.BackCharged.value();
    invoice.ApprovedAmount = f.ThisInvoiceAmount.value() - f.BackCharges.value();
    f.NetAmount = f.GrossAmount.value() - f.BackCharges.value() - invoice.Retention.value();
    invoice.NonDiscountable = invoice.Retention;
    CalcInvoiceDiscount(invoice, f.DiscountRate);
}

}  // namespace vlmap
