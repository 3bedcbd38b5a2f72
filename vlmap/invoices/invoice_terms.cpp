/*
 * Works out due dates, discount expiry dates and discounts from a vendor's terms. Both dates go
 * through DateFromTerms, and the discount and its rate are figured on the same base, approved less
 * non-discountable.
 */
#include "vlmap/invoices/invoice_terms.h"

#include "suite/data/invoice_files.h"
#include "suite/data/vendor_files.h"
#include "vlmap/invoices/invoice_rates.h"

namespace vlmap {

rt::Date DateFromTerms(rt::Date invoiceDate, const TermsRule& rule) {
    if (rule.type == "N") return invoiceDate + rt::Date(rule.days);
    // With cut-off 25 and day 10, an invoice of 25 March gives 10 April and one of 26 March gives
    // 10 May.
    const long offset = rule.cutoff != 0 && rt::DAY(invoiceDate) > rule.cutoff ? 2 : 1;
    return rt::DATE(rt::MONTH(invoiceDate) + offset, rule.days, rt::YEAR(invoiceDate));
}

rt::Date DueDateFromTerms(const APVENDORRecord& vendor, rt::Date invoiceDate) {
    return DateFromTerms(invoiceDate,
                         {vendor.DueType, long(vendor.DueDays.value().toInt()), long(vendor.DueCutoff)});
}

std::optional<rt::Date> DiscountExpiryFromTerms(const APVENDORRecord& vendor, rt::Date invoiceDate) {
    const long days = long(vendor.DiscountDays.value().toInt());
    // Unlike the due date, an unknown type is turned away here, since DateFromTerms would treat it
    // as a day of the month.
    if (days <= 0 || (vendor.DiscountType != "N" && vendor.DiscountType != "D")) return std::nullopt;
    return DateFromTerms(invoiceDate, {vendor.DiscountType, days, long(vendor.DiscountCutoff)});
}

void CalcDiscountExpiry(APINVBRecord& invoice, const APVENDORRecord& vendor) {
    // Without usable terms the date already on the invoice stays.
    if (auto date = DiscountExpiryFromTerms(vendor, invoice.InvoiceDate)) invoice.DiscountExpires = *date;
}

rt::Decimal InvoiceDiscount(const rt::Decimal& ratePercent, const rt::Decimal& approved,
                            const rt::Decimal& nonDiscountable) {
    return RateOf(approved - nonDiscountable, ratePercent);
}

bool CalcInvoiceDiscount(APINVBRecord& invoice, const rt::Decimal& ratePercent) {
    invoice.Discount = InvoiceDiscount(ratePercent, invoice.ApprovedAmount, invoice.NonDiscountable);
    return !invoice.Discount.value().isZero();
}

rt::Decimal InvoiceDiscountRate(const APINVBRecord& invoice) {
    // A discount of 2.00 on 110.00 approved with 10.00 non-discountable is 2 percent.
    return PercentOf(invoice.Discount, invoice.ApprovedAmount.value() - invoice.NonDiscountable.value());
}

}  // namespace vlmap
