#pragma once
// The dates and the discount a vendor's terms give an invoice.
//
// A terms rule is a type, a number of days and a cut-off day. Type "N" counts
// the days from the invoice date. Any other type names a day of a later
// month: of the next month, or of the month after when the cut-off is not 0
// and the invoice's day of the month is past it. Months past December run
// into the next year, days past a month's end into the next month, and day 0
// is the last day of the month before (31 April is 1 May).

#include <cstdint>
#include <optional>

#include "runtime/date.h"
#include "runtime/decimal.h"
#include "runtime/text.h"

struct APVENDORRecord;
struct APINVBRecord;

namespace vlmap {

struct TermsRule {
    rt::Text<1> type;
    long days = 0;
    long cutoff = 0;
};

rt::Date DateFromTerms(rt::Date invoiceDate, const TermsRule& rule);

// The due date of an invoice of the vendor dated `invoiceDate`.
rt::Date DueDateFromTerms(const APVENDORRecord& vendor, rt::Date invoiceDate);
// The discount-expiry date, or nothing when the vendor's discount terms
// leave the date as it is (no days, or a type neither "N" nor "D").
std::optional<rt::Date> DiscountExpiryFromTerms(const APVENDORRecord& vendor, rt::Date invoiceDate);
// Sets the invoice's discount-expiry date from the vendor's terms, where
// they give one.
void CalcDiscountExpiry(APINVBRecord& invoice, const APVENDORRecord& vendor);

// The discount of an invoice: the rate (in percent) of the distributed amount
// less what is not discountable, rounded half away from zero to the cent.
rt::Decimal InvoiceDiscount(const rt::Decimal& ratePercent, const rt::Decimal& approved,
                            const rt::Decimal& nonDiscountable);
// Sets APIB:Discount from the form's discount rate; answers whether the
// totals show the discount (it is not 0).
bool CalcInvoiceDiscount(APINVBRecord& invoice, const rt::Decimal& ratePercent);
// The rate (in percent) the invoice's discount is of its distributed amount
// less what is not discountable; 0 when nothing is discountable.
rt::Decimal InvoiceDiscountRate(const APINVBRecord& invoice);

}  // namespace vlmap
