// Due and discount dates from a vendor's terms, and the invoice discount.

#include "vlmap/invoices/invoice_terms.h"

#include <gtest/gtest.h>

#include "runtime/date.h"
#include "runtime/decimal.h"
#include "suite/data/invoice_files.h"
#include "suite/data/vendor_files.h"

namespace {

using rt::DATE;

TEST(InvoiceTerms, DueDatesCarryMonthsAndDaysByTheDateRule) {
    struct Case {
        const char* type;
        long days, cutoff;
        rt::Date invoice, due;
    };
    const Case cases[] = {
        {"D", 10, 25, DATE(3, 1, 2026), DATE(4, 10, 2026)},
        {"D", 10, 25, DATE(3, 20, 2026), DATE(4, 10, 2026)},
        {"D", 10, 25, DATE(3, 25, 2026), DATE(4, 10, 2026)},    // on the cut-off: next month
        {"D", 10, 25, DATE(3, 26, 2026), DATE(5, 10, 2026)},    // past it: the month after
        {"D", 10, 25, DATE(11, 26, 2026), DATE(1, 10, 2027)},   // into the next year
        {"D", 10, 25, DATE(12, 1, 2026), DATE(1, 10, 2027)},
        {"D", 10, 25, DATE(12, 26, 2026), DATE(2, 10, 2027)},  // past the cut-off in December
        {"D", 10, 0, DATE(3, 31, 2026), DATE(4, 10, 2026)},     // no cut-off
        {"D", 31, 0, DATE(3, 15, 2026), DATE(5, 1, 2026)},      // 31 April is 1 May
        {"D", 0, 0, DATE(3, 15, 2026), DATE(3, 31, 2026)},      // day 0: the last day of the month before
        {"D", 30, 0, DATE(1, 20, 2028), DATE(3, 1, 2028)},      // 30 February of a leap year
        {"N", 0, 0, DATE(3, 15, 2026), DATE(3, 15, 2026)},
        {"N", 30, 5, DATE(12, 15, 2026), DATE(1, 14, 2027)},    // days ignore the cut-off
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + std::to_string(c.days) + " cut-off " + std::to_string(c.cutoff) +
                     " invoice " + std::to_string(c.invoice));
        APVENDORRecord vendor;
        vendor.DueType = c.type;
        vendor.DueDays = int(c.days);
        vendor.DueCutoff = uint8_t(c.cutoff);
        EXPECT_EQ(vlmap::DueDateFromTerms(vendor, c.invoice), c.due);
    }
}

TEST(InvoiceTerms, TheDiscountDateFollowsItsOwnTermsOrStays) {
    struct Case {
        const char* type;
        long days, cutoff;
        rt::Date expires;  // 0: the date stays
    };
    const rt::Date invoice = DATE(3, 26, 2026);
    const rt::Date before = DATE(1, 1, 2020);
    const Case cases[] = {
        {"N", 10, 0, DATE(4, 5, 2026)},
        {"D", 10, 25, DATE(5, 10, 2026)},
        {"D", 10, 0, DATE(4, 10, 2026)},
        {"N", 0, 0, 0},   // no days: left as it was
        {"X", 10, 0, 0},  // a type of neither kind: left
        {"", 10, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + std::to_string(c.days));
        APVENDORRecord vendor;
        vendor.DiscountType = c.type;
        vendor.DiscountDays = int(c.days);
        vendor.DiscountCutoff = uint8_t(c.cutoff);
        APINVBRecord inv;
        inv.InvoiceDate = invoice;
        inv.DiscountExpires = before;
        vlmap::CalcDiscountExpiry(inv, vendor);
        EXPECT_EQ(inv.DiscountExpires, c.expires ? c.expires : before);
    }
}

TEST(InvoiceTerms, TheDiscountIsTheRateOfTheDiscountableAmountToTheCent) {
    struct Case {
        const char *rate, *approved, *nonDiscountable, *discount;
    };
    const Case cases[] = {
        {"2", "1000.00", "100.00", "18.00"},
        {"2.5", "0.30", "0", "0.01"},        // 0.0075: half away from zero
        {"2.5", "-0.30", "0", "-0.01"},
        {"1.5", "0.99", "0", "0.01"},        // 0.01485
        {"1", "0.49", "0", "0.00"},          // 0.0049
        {"0", "1000.00", "0", "0.00"},
        {"2", "99999999999.99", "0", "2000000000.00"},  // no binary fraction creeps in
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.rate) + "% of " + c.approved + " less " + c.nonDiscountable);
        APINVBRecord inv;
        inv.ApprovedAmount = rt::Decimal::fromText(c.approved);
        inv.NonDiscountable = rt::Decimal::fromText(c.nonDiscountable);
        const bool shown = vlmap::CalcInvoiceDiscount(inv, rt::Decimal::fromText(c.rate));
        EXPECT_EQ(inv.Discount.value(), rt::Decimal::fromText(c.discount));
        EXPECT_EQ(shown, !inv.Discount.value().isZero());
    }
}

}  // namespace
