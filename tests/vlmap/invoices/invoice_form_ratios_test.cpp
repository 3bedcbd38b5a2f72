// Rates and percents of extreme ratios on the trade and retention forms:
// figured from what is typed or from a stored invoice, they never stop the
// form; one wider than its picture shows as '#'s, and the amounts it came
// from are saved as they stand.

#include <functional>
#include <string>
#include <vector>

#include "classlib/requests.h"
#include "ret_fixture.h"
#include "runtime/window/window.h"
#include "suite/data/globals.h"
#include "suite/data/invoice_files.h"
#include "suite/data/jc_files.h"
#include "trade_form_fixture.h"

namespace invoicetest {
namespace {

bool overflowShown(const std::string& shown) {
    return !shown.empty() && shown.find_first_not_of('#') == std::string::npos;
}

// The discount typed, or stored and opened, against the trade invoice's
// distributed amount: the rate shows what it comes to, and the discount is
// saved as it was typed or stored.
TEST_F(TradeForm, DiscountRatesOfAnyRatio) {
    struct Case {
        const char* name;
        const char* line;      // the invoice's one line
        const char* stored;    // the discount on file
        const char* typed;     // typed on the form; none: only opened
        const char* rateShows;  // "#": the picture's overflow
    };
    const Case cases[] = {
        {"typed, a thousand times the invoice", "1.00", "0", "1000.00", "#"},
        {"typed on a credit", "-1.00", "0", "1000.00", "#"},
        {"typed, a cent of a million", "999999.99", "0", "0.01", ""},
        {"typed, an ordinary rate", "1000.00", "0", "20.00", "2.00%"},
        {"opened, two thousand times the invoice", "0.05", "100.00", nullptr, "#"},
        {"opened, the largest amount over a cent", "0.01", "9999999999999.99", nullptr, "#"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clearInvoices();
        const uint32_t id = addInvoice("R-1", {c.line});
        editInvoice(id, [&] { APIB.Discount = rt::Decimal::fromText(c.stored); });
        user.window(kChangingInvoice).choose("?Sheet", 3);  // the discount figured again from its rate
        if (c.typed) user.type("?APIB:Discount", c.typed);
        user.inspect([&](rt::Window& w) {
                const std::string shown = text(w, "?DiscountRate");
                if (std::string(c.rateShows) == "#")
                    EXPECT_TRUE(overflowShown(shown)) << shown;
                else
                    EXPECT_EQ(shown, c.rateShows);
            })
            .type("?APIB:Description", "ratio")
            .press("?OK");
        run(cl::ChangeRecord, id);
        EXPECT_EQ(GLOBALRESPONSE, cl::RequestCompleted);
        const std::vector<APINVBRecord> saved = invoices();
        ASSERT_EQ(saved.size(), 1u);
        EXPECT_EQ(saved[0].Discount.value(), rt::Decimal::fromText(c.typed ? c.typed : c.stored));
        EXPECT_EQ(saved[0].Description, "ratio");
    }
}

// The retention form's prior-billing percent of a contract billed far past
// its budget, on a new invoice and on a stored one whose discount is many
// times its amount.
TEST_F(RetentionForm, PercentsOfAnyRatio) {
    ASSERT_EQ(JCC.OPEN(), 0);
    JCC.SET();
    while (JCC.NEXT() == 0) {
        JCC.CurrentBudget = dec("1.00");
        JCC.CostToDate = dec("150000.00");
        ASSERT_EQ(JCC.PUT(), 0);
    }
    JCC.CLOSE();
    const auto priorPercentOverflows = [this] {
        user.inspect([](rt::Window& w) {
            EXPECT_TRUE(overflowShown(text(w, "?PriorBillingPercent"))) << text(w, "?PriorBillingPercent");
            EXPECT_EQ(text(w, "?PriorBillingAmount"), "150,000.00");
        });
    };
    contract();
    priorPercentOverflows();
    user.press("?Cancel");
    run();

    storedInvoice("0.05");
    ASSERT_EQ(APIB.OPEN(), 0);
    APIB.InvoiceID = kRetInvoice;
    ASSERT_EQ(APIB.GET(APIB.key("KEYINVOICEID")), 0);
    APIB.Discount = dec("100.00");
    ASSERT_EQ(APIB.PUT(), 0);
    APIB.CLOSE();
    user.window(kChangingRetention);
    priorPercentOverflows();
    user.inspect([](rt::Window& w) { EXPECT_TRUE(overflowShown(text(w, "?DiscountRate"))) << text(w, "?DiscountRate"); })
        .type("?APIB:Description", "ratio")
        .press("?OK");
    run(cl::ChangeRecord, kRetInvoice);
    EXPECT_EQ(GLOBALRESPONSE, cl::RequestCompleted);
    const std::vector<APINVBRecord> saved = invoices();
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0].Discount.value(), dec("100.00"));
    EXPECT_EQ(saved[0].ApprovedAmount.value(), dec("0.05"));
    EXPECT_EQ(saved[0].Description, "ratio");
}

}  // namespace
}  // namespace invoicetest
