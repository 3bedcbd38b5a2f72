// The invoice's sales tax, GST and PST spread over its lines or over what it
// bills on its purchase order's lines, and the PST rates.

#include "vlmap/invoices/invoice_tax.h"

#include <string>
#include <vector>

#include "po_fixture.h"
#include "runtime/decimal.h"
#include "vlmap/batches/services.h"

namespace {

using namespace invoicetest;
using rt::Decimal;

Decimal D(const char* text) { return Decimal::fromText(text); }

std::vector<Decimal> Ds(std::initializer_list<const char*> texts) {
    std::vector<Decimal> out;
    for (const char* t : texts) out.push_back(D(t));
    return out;
}

// Each share but the last is the total times its base over the sum of the bases, rounded to the
// cent. The last is what remains, so the shares add up to the total whatever the rounding did.
TEST(InvoiceTax, SharesAreRoundedHalfAwayFromZeroAndTheLastTakesTheRest) {
    struct Case {
        const char* total;
        std::vector<Decimal> bases, shares;
    };
    // 10.00 over 1.00 and 2.00 gives 10.00 x 1/3 = 3.33, and the last takes 10.00 - 3.33 = 6.67.
    // For -5.00 over three equal bases, -1.666... rounds to -1.67 twice and leaves -1.66. A single
    // base takes the whole total; without bases there are no shares.
    const Case cases[] = {
        {"10.00", Ds({"1.00", "2.00"}), Ds({"3.33", "6.67"})},
        {"10.00", Ds({"0", "0"}), Ds({"0", "10.00"})},              // nothing to weigh by: the last takes all
        {"10.00", Ds({"0", "0", "0"}), Ds({"0", "0", "10.00"})},
        {"0.05", Ds({"1.00", "1.00"}), Ds({"0.03", "0.02"})},        // 0.025 rounds up
        {"-5.00", Ds({"1.00", "1.00", "1.00"}), Ds({"-1.67", "-1.67", "-1.66"})},  // and down below zero
        {"100000.00", Ds({"99999.99", "0.01"}), Ds({"99999.99", "0.01"})},
        {"7.00", Ds({"5.00"}), Ds({"7.00"})},
        {"7.00", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.total);
        EXPECT_EQ(vlmap::SpreadOver(D(c.total), c.bases), c.shares);
    }
}

TEST(InvoiceTax, PSTRatesByProvince) {
    struct Case {
        const char* province;
        const char* rate;  // nullptr: none
    };
    // A province without a rate, an empty code and an unknown one all answer alike: no value, not
    // a rate of zero. Quebec's rate needs five decimals, so rates cannot be held to cents.
    const Case cases[] = {{"BC", "0.07"}, {"MB", "0.08"}, {"NB", "0.08"}, {"NL", "0.08"}, {"ON", "0.08"},
                          {"PE", "0.09"}, {"QC", "0.09975"}, {"NS", "0.10"}, {"SK", "0.10"}, {"AB", nullptr},
                          {"NT", nullptr}, {"NU", nullptr}, {"YT", nullptr}, {"", nullptr}, {"XX", nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.province);
        const auto rate = vlmap::PSTRate(c.province);
        // Asserted, not just expected, because the rate is dereferenced below and may be absent.
        ASSERT_EQ(rate.has_value(), c.rate != nullptr);
        if (c.rate) {
            EXPECT_EQ(*rate, D(c.rate));
        }
    }
}

// Taxes spread over the invoice's own lines. As the cases show, code 1 takes sales tax and both
// GST and PST, code 2 GST only, code 3 PST only and code 0 none.
class InvoiceTaxTest : public POTest {
protected:
    // Invoice 1 with lines of these amounts and codes (and a stale tax).
    void invoiceWithLines(std::vector<std::pair<const char*, uint8_t>> lines) {
        for (auto [amount, code] : lines)
            add(APDB, [&] {
                APDB.InvoiceID = 1;
                APDB.Amount = D(amount);
                APDB.Taxable = code;
                // The stale 1.00 shows which fields a spread rewrites: sales tax replaces
                // TaxAmount but leaves PayAmount alone, while the GST and PST spread replaces
                // both, PayAmount holding the PST.
                APDB.TaxAmount = D("1.00");
                APDB.PayAmount = D("1.00");
            });
        APIB.CLEAR();
        APIB.InvoiceID = 1;
        // An amount not approved makes the total handed back differ from the approved amount, so a
        // mix-up of the two would show.
        APIB.NotApproved = D("5.00");
    }
    struct Line {
        Decimal tax, pst, total;
        bool operator==(const Line&) const = default;
    };
    std::vector<Line> lines() {
        std::vector<Line> out;
        for (const APDETBRecord& l : invoiceLines(1)) out.push_back({l.TaxAmount, l.PayAmount, l.TotalAmount});
        return out;
    }
    // Filled in by the spread: the approved amount plus the amount not approved.
    rt::Dec<15, 2> total;
};

TEST_F(InvoiceTaxTest, SalesTaxOverTheInvoiceLines) {
    invoiceWithLines({{"1.00", 1}, {"5.00", 0}, {"2.00", 1}});
    APIB.Tax = D("10.00");
    vlmap::ApportionTax(false, total);
    // The taxable lines sum to 3.00: the first takes 10.00 x 1/3 = 3.33 and the last taxable one
    // the other 6.67. The stale 1.00 in PayAmount does not enter the line totals, so the first
    // line comes to 4.33.
    EXPECT_EQ(lines(), (std::vector<Line>{{D("3.33"), D("1.00"), D("4.33")},
                                          {D("0"), D("1.00"), D("5.00")},
                                          {D("6.67"), D("1.00"), D("8.67")}}));
    EXPECT_EQ(APIB.PreTaxAmount.value(), D("8.00"));
    EXPECT_EQ(APIB.ApprovedAmount.value(), D("18.00"));
    // 8.00 before tax plus 10.00 tax is 18.00 approved, and the 5.00 not approved brings it to
    // 23.00.
    EXPECT_EQ(total.value(), D("23.00"));
}

TEST_F(InvoiceTaxTest, NoTaxableLineResetsTheTax) {
    // Code 2 counts as taxable for GST but not for sales tax, so neither line can carry the 10.00.
    invoiceWithLines({{"4.00", 0}, {"6.00", 2}});
    APIB.Tax = D("10.00");
    // The answer is queued before the call, since the message comes up while the tax is being
    // spread.
    user.answer(1, "No Taxable Line Items Exist,|Tax will be reset to zero.");
    vlmap::ApportionTax(false, total);
    EXPECT_EQ(APIB.Tax.value(), D("0"));
    EXPECT_EQ(APIB.ApprovedAmount.value(), D("10.00"));
    EXPECT_EQ(total.value(), D("15.00"));
    EXPECT_EQ(lines(), (std::vector<Line>{{D("0"), D("1.00"), D("4.00")}, {D("0"), D("1.00"), D("6.00")}}));
}

TEST_F(InvoiceTaxTest, GSTAndPSTEachOverTheirOwnLines) {
    invoiceWithLines({{"100.00", 1}, {"50.00", 2}, {"25.00", 3}, {"10.00", 0}});
    APIB.VATaxAmount = D("7.50");  // over 150.00
    APIB.PSTAmount = D("10.00");   // over 125.00
    vlmap::ApportionGSTPST(false, total);
    // GST 7.50 over 100.00 and 50.00 gives 5.00 and 2.50; PST 10.00 over 100.00 and 25.00 gives
    // 8.00 and 2.00. The first line is in both groups and totals 100.00 + 5.00 + 8.00 = 113.00.
    EXPECT_EQ(lines(), (std::vector<Line>{{D("5.00"), D("8.00"), D("113.00")},
                                          {D("2.50"), D("0"), D("52.50")},
                                          {D("0"), D("2.00"), D("27.00")},
                                          {D("0"), D("0"), D("10.00")}}));
    EXPECT_EQ(APIB.PreTaxAmount.value(), D("185.00"));
    EXPECT_EQ(APIB.ApprovedAmount.value(), D("202.50"));
    EXPECT_EQ(total.value(), D("207.50"));
}

TEST_F(InvoiceTaxTest, NoGSTNorPSTClearsEveryLine) {
    invoiceWithLines({{"100.00", 1}, {"50.00", 3}});
    APIB.PreTaxAmount = D("150.00");
    vlmap::ApportionGSTPST(false, total);
    // With both taxes zero the stale 1.00s must still go, and each total falls back to the line's
    // amount.
    EXPECT_EQ(lines(), (std::vector<Line>{{D("0"), D("0"), D("100.00")}, {D("0"), D("0"), D("50.00")}}));
    EXPECT_EQ(APIB.ApprovedAmount.value(), D("150.00"));
}

// GST 7.50 and PST 10.00 over two lines both coded one way: a tax with no
// line of its kind is reset alone, with the message, so that the header and
// the lines always agree; over the invoice's lines and over an order's.
TEST_F(InvoiceTaxTest, ATaxWithNoLineOfItsKindIsResetAlone) {
    const struct {
        const char* kind;
        uint8_t code;
        // What is left of each tax after the call, not what goes in: every case starts with 7.50
        // and 10.00.
        const char *gst, *pst;
    } cases[] = {{"GST only", 2, "7.50", "0"}, {"PST only", 3, "0", "10.00"}, {"both", 1, "7.50", "10.00"},
                 {"neither", 0, "0", "0"}};
    uint32_t next = 10;
    for (bool poLines : {false, true})
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.kind) + (poLines ? " on an order" : " on the invoice"));
            const uint32_t id = ++next;
            APIB.CLEAR();
            APIB.InvoiceID = id;
            for (const char* amount : {"100.00", "50.00"}) {
                if (poLines)
                    addOrderLine(id, ++next, "1", "1", c.code, [&] {
                        POD.PreTaxThisInvoice = D(amount);
                        POD.QtyThisInvoice = D("1");
                        POD.TotalThisInvoice = D(amount);
                    });
                else
                    add(APDB, [&] {
                        APDB.InvoiceID = id;
                        APDB.Amount = D(amount);
                        APDB.TotalAmount = D(amount);
                        APDB.Taxable = c.code;
                    });
            }
            if (poLines) APIB.POID = id;
            APIB.VATaxAmount = D("7.50");
            APIB.PSTAmount = D("10.00");
            // Code 1 has lines for both taxes, so no message is expected. Code 0 loses both taxes,
            // yet a single answer is queued for it.
            if (c.code != 1)
                user.answer(1, poLines ? "No Taxable Line Items Exist,|Tax will be reset to 0."
                                       : "No Taxable Line Items Exist,|Tax will be reset to zero.");
            vlmap::ApportionGSTPST(poLines, total);
            // An answer still pending means the message never came up.
            EXPECT_TRUE(user.finished()) << user.pendingSteps();
            EXPECT_EQ(APIB.VATaxAmount.value(), D(c.gst));
            EXPECT_EQ(APIB.PSTAmount.value(), D(c.pst));
            Decimal lines;
            if (poLines)
                for (uint32_t d = id + 1; d <= next; ++d) lines += orderLine(d).TotalThisInvoice.value();
            else
                for (const APDETBRecord& l : invoiceLines(id)) lines += l.TotalAmount.value();
            EXPECT_EQ(APIB.ApprovedAmount.value(), D("150.00") + D(c.gst) + D(c.pst));
            EXPECT_EQ(lines, APIB.ApprovedAmount.value()) << "the header and the lines agree";
        }
}

class OrderTaxTest : public POTest {
protected:
    void SetUp() override {
        POTest::SetUp();
        addOrder(7, "10", "0");
        // Billed this invoice: pre-tax, quantity, code.
        const struct {
            uint32_t detail;
            const char *preTax, *quantity;
            uint8_t code;
        } billed[] = {{1, "100.00", "1", 1}, {2, "50.00", "1", 2}, {3, "25.00", "1", 3},
                      {4, "40.00", "0", 1},  // a price without quantity: takes no tax
                      {5, "10.00", "1", 0}};
        for (const auto& b : billed)
            addOrderLine(7, b.detail, "1", "1", b.code, [&] {
                POD.PreTaxThisInvoice = D(b.preTax);
                POD.QtyThisInvoice = D(b.quantity);
                POD.TaxThisInvoice = D("1.00");
            });
        APIB.CLEAR();
        APIB.InvoiceID = 1;
        APIB.POID = 7;
    }
    // An order line has one tax field for this invoice, so GST and PST appear here as one sum,
    // unlike on invoice lines, where they are kept apart.
    std::vector<std::pair<Decimal, Decimal>> taxAndTotal() {
        std::vector<std::pair<Decimal, Decimal>> out;
        for (uint32_t d = 1; d <= 5; ++d) {
            const PODETAILRecord l = orderLine(d);
            out.push_back({l.TaxThisInvoice, l.TotalThisInvoice});
        }
        return out;
    }
    rt::Dec<15, 2> total;
};

TEST_F(OrderTaxTest, SalesTaxOverTheLinesThisInvoiceBills) {
    APIB.Tax = D("10.00");
    vlmap::ApportionTax(true, total);
    EXPECT_EQ(taxAndTotal(), (std::vector<std::pair<Decimal, Decimal>>{{D("10.00"), D("110.00")},
                                                                       {D("0"), D("50.00")},
                                                                       {D("0"), D("25.00")},
                                                                       {D("0"), D("40.00")},
                                                                       {D("0"), D("10.00")}}));
    EXPECT_EQ(APIB.PreTaxAmount.value(), D("225.00"));
    EXPECT_EQ(APIB.ApprovedAmount.value(), D("235.00"));
}

TEST_F(OrderTaxTest, ALineCodedForGSTAndPSTKeepsBothShares) {
    APIB.VATaxAmount = D("7.50");  // over lines 1 and 2: 150.00
    APIB.PSTAmount = D("12.50");   // over lines 1 and 3: 125.00
    vlmap::ApportionGSTPST(true, total);
    const auto got = taxAndTotal();
    EXPECT_EQ(got, (std::vector<std::pair<Decimal, Decimal>>{{D("15.00"), D("115.00")},
                                                             {D("2.50"), D("52.50")},
                                                             {D("2.50"), D("27.50")},
                                                             {D("0"), D("40.00")},
                                                             {D("0"), D("10.00")}}));
    Decimal lines;
    for (const auto& [tax, lineTotal] : got) lines += lineTotal;
    EXPECT_EQ(APIB.ApprovedAmount.value(), D("245.00"));
    EXPECT_EQ(lines, APIB.ApprovedAmount.value()) << "the header and the lines agree";
}

TEST_F(OrderTaxTest, NoTaxableOrderLineResetsTheTaxToZero) {
    APIB.Tax = D("5.00");
    POD.OPEN();
    POD.DetailID = 1;
    // The row is read in full before its code is changed, so the PUT keeps its amounts.
    POD.GET(POD.key("KEYDETAILID"));
    POD.Taxable = 0;
    POD.PUT();
    POD.CLOSE();
    user.answer(1, "No Taxable Line Items Exist,|Tax will be reset to 0.");
    vlmap::ApportionTax(true, total);
    EXPECT_EQ(APIB.Tax.value(), D("0"));
    EXPECT_EQ(APIB.ApprovedAmount.value(), D("225.00"));
}

}  // namespace
