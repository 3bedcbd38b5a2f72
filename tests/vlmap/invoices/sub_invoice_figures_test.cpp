// The figures of a subcontract invoice: the billing grid's entry rules, the
// totals with retention, backcharges, surcharge and discount, and a stored
// invoice shown again.

#include "vlmap/invoices/sub_invoice_figures.h"

#include <functional>

#include <gtest/gtest.h>

#include "suite/data/invoice_files.h"
#include "suite/data/jc_files.h"
#include "vlmap/invoices/detail_rules.h"

namespace {

using vlmap::SubEntry;
using vlmap::SubInvoiceFigures;
const auto dec = rt::Decimal::fromText;

// A subcontract of 100,000.00 billed 40,000.00 before, 10 % retention.
SubInvoiceFigures contract(const char* current = "100000.00", const char* unitPrice = "0") {
    // LoadContractFigures takes the prior billing as cost to date less the deduction plus its
    // third argument, here 41,000.00 - 1,000.00 + 0 = 40,000.00. A change to either figure shifts
    // the expected amounts of a test that does not set PriorBillingAmount itself.
    JCCOSTRecord row;
    row.CurrentBudget = dec(current);
    row.OriginalContract = dec("90000.00");
    row.CostToDate = dec("41000.00");
    row.PriorBillingDeduction = dec("1000.00");
    // The units to date are the base of the quantity to date: 5 on an invoice shows as 205, and
    // 240 typed as the quantity to date leaves 40 for the invoice.
    row.CurrentUnitBudget = dec("500");
    row.ChangeOrderUnits = dec("50");
    row.UnitsToDate = dec("200");
    row.RetentionRate = dec("10");
    // At the default price of 0 a quantity leaves the amounts alone, so a case that expects an
    // amount from a quantity has to pass a price.
    row.UnitPrice = dec(unitPrice);
    SubInvoiceFigures f;
    vlmap::LoadContractFigures(f, row, dec("0"));
    return f;
}

TEST(SubInvoiceFigures, TheContractLoaded) {
    JCCOSTRecord row;
    row.CurrentBudget = dec("100000.00");
    row.OriginalContract = dec("90000.00");
    row.CostToDate = dec("41000.00");
    row.PriorBillingDeduction = dec("1000.00");
    row.CurrentUnitBudget = dec("500");
    row.ChangeOrderUnits = dec("50");
    SubInvoiceFigures f;
    // contract() passes 0 as the third argument, which would hide whether it counts; 2,500.00
    // shows that it is added to the prior billing.
    vlmap::LoadContractFigures(f, row, dec("2500.00"));
    // 41,000.00 - 1,000.00 + 2,500.00 = 42,500.00, which is 42.5 % of the current budget.
    EXPECT_EQ(f.PriorBillingAmount.value(), dec("42500.00"));
    EXPECT_EQ(f.PriorBillingPercent, dec("42.5"));
    // Change orders are the current budget less the original contract, 100,000.00 - 90,000.00.
    // With units it is the change order part that is given and the original that follows: 500 - 50
    // = 450.
    EXPECT_EQ(f.ChangeOrders.value(), dec("10000.00"));
    EXPECT_EQ(f.OriginalQuantity.value(), dec("450"));
}

// This invoice of 10,000.00 with 10 % retention, a backcharge of 200.00,
// a surcharge of 2 % and a discount of 2 %.
TEST(SubInvoiceFigures, TheWorkedExampleComesOutExactly) {
    SubInvoiceFigures f = contract();
    f.PriorBillingAmount = dec("40000.00");
    APINVBRecord invoice;
    // The backcharge and both rates have to be in place before the entry, because the one
    // EnterSubFigure call works out the figures checked below from them.
    invoice.BackCharged = dec("200.00");
    f.InsBackChargeRate = dec("2");
    f.DiscountRate = dec("2");
    f.ThisInvoiceAmount = dec("10000.00");
    vlmap::EnterSubFigure(f, invoice, SubEntry::ThisInvoiceAmount);
    EXPECT_EQ(f.BilledToDate.value(), dec("50000.00"));
    EXPECT_EQ(f.BilledToDatePercent, dec("50"));
    EXPECT_EQ(f.ThisInvoicePercent, dec("10"));
    // Retention and surcharge are both taken on the gross: 10 % and 2 % of 10,000.00.
    EXPECT_EQ(invoice.Retention.value(), dec("1000.00"));
    EXPECT_EQ(invoice.WCSurchargeAmount.value(), dec("200.00"));
    // The typed 200.00 plus the surcharge of 200.00; the record holds the two parts apart.
    EXPECT_EQ(f.BackCharges.value(), dec("400.00"));
    // Approved is the gross less both backcharges, 10,000.00 - 400.00. Net takes off the retention
    // as well, 9,600.00 - 1,000.00.
    EXPECT_EQ(invoice.ApprovedAmount.value(), dec("9600.00"));
    EXPECT_EQ(f.NetAmount.value(), dec("8600.00"));
    // The retention earns no discount, so the 2 % applies to 8,600.00 and gives 172.00, where the
    // whole approved amount would give 192.00.
    EXPECT_EQ(invoice.NonDiscountable.value(), dec("1000.00"));
    EXPECT_EQ(invoice.Discount.value(), dec("172.00"));
}

// Each entry of the grid on a contract of 100,000.00 billed 40,000.00
// before (or of 0), with a retention of 500.00 typed in first.
TEST(SubInvoiceFigures, GridEntries) {
    struct Case {
        const char* name;
        const char* current;
        const char* unitPrice;
        SubEntry entry;
        // Puts the typed value into the figures or the record before EnterSubFigure is told which
        // entry changed. The entry names the figure that leads, and the others are worked out from
        // it.
        std::function<void(SubInvoiceFigures&, APINVBRecord&)> enter;
        // Expected figures are kept as text so that dec() reads them exactly, with no binary
        // rounding.
        const char *thisInvoice, *thisPercent, *billed, *retention, *quantity;
    };
    // Billed entries work back through the 40,000.00 billed before: 45 % is 45,000.00 and leaves
    // 5,000.00, and 240 units less 200 to date leave 40 at 25.00 = 1,000.00. In these cases only
    // an amount entered for this invoice replaces the 500.00 of retention, by 10 % of 10,000.00. A
    // contract of zero gives percents of 0 instead of a division by zero. At a unit price of 0 the
    // quantity recalculates nothing, so even billed to date stays 0.
    const Case cases[] = {
        {"billed to date keeps a retention", "100000.00", "0", SubEntry::BilledToDate,
         [](auto& f, auto&) { f.BilledToDate = dec("50000.00"); }, "10000.00", "10", "50000.00", "500.00", "0"},
        {"this invoice replaces it", "100000.00", "0", SubEntry::ThisInvoiceAmount,
         [](auto& f, auto&) { f.ThisInvoiceAmount = dec("10000.00"); }, "10000.00", "10", "50000.00", "1000.00", "0"},
        {"billed percent", "100000.00", "0", SubEntry::BilledToDatePercent,
         [](auto& f, auto&) { f.BilledToDatePercent = dec("45"); }, "5000.00", "5", "45000.00", "500.00", "0"},
        {"this invoice percent", "100000.00", "0", SubEntry::ThisInvoicePercent,
         [](auto& f, auto&) { f.ThisInvoicePercent = dec("12.5"); }, "12500.00", "12.5", "52500.00", "500.00", "0"},
        {"zero contract: percents 0", "0", "0", SubEntry::ThisInvoiceAmount,
         [](auto& f, auto&) { f.ThisInvoiceAmount = dec("10000.00"); }, "10000.00", "0", "50000.00", "1000.00", "0"},
        {"zero contract: a percent gives 0", "0", "0", SubEntry::ThisInvoicePercent,
         [](auto& f, auto&) { f.ThisInvoicePercent = dec("10"); }, "0", "0", "40000.00", "500.00", "0"},
        {"quantity at a unit price", "100000.00", "25.00", SubEntry::Quantity,
         [](auto&, auto& i) { i.Quantity = dec("40"); }, "1000.00", "1", "41000.00", "500.00", "40"},
        {"quantity to date at a unit price", "100000.00", "25.00", SubEntry::BilledToDateQuantity,
         [](auto& f, auto&) { f.BilledToDateQuantity = dec("240"); }, "1000.00", "1", "41000.00", "500.00", "40"},
        {"unit price 0: only the quantity", "100000.00", "0", SubEntry::Quantity,
         [](auto&, auto& i) { i.Quantity = dec("40"); }, "0", "0", "0", "500.00", "40"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SubInvoiceFigures f = contract(c.current, c.unitPrice);
        f.PriorBillingAmount = dec("40000.00");
        APINVBRecord invoice;
        // Set before the entry under test, so that on 10,000.00 a retention kept (500.00) differs
        // from one refigured at 10 % (1,000.00).
        invoice.Retention = dec("500.00");
        c.enter(f, invoice);
        vlmap::EnterSubFigure(f, invoice, c.entry);
        EXPECT_EQ(f.ThisInvoiceAmount.value(), dec(c.thisInvoice));
        EXPECT_EQ(f.ThisInvoicePercent, dec(c.thisPercent));
        EXPECT_EQ(f.BilledToDate.value(), dec(c.billed));
        EXPECT_EQ(invoice.Retention.value(), dec(c.retention));
        EXPECT_EQ(invoice.Quantity.value(), dec(c.quantity));
    }
}

// Without retention typed, the rate's retention follows a billed amount;
// the retention typed gives the rate; surcharge and discount entries.
TEST(SubInvoiceFigures, RetentionSurchargeAndDiscountEntries) {
    SubInvoiceFigures f = contract();
    APINVBRecord invoice;
    // 41,000.00 less the 40,000.00 billed before makes this invoice 1,000.00. The record holds no
    // retention yet, so 10 % is filled in; the same entry keeps a retention that is already there,
    // as the first grid case shows.
    f.BilledToDate = dec("41000.00");
    vlmap::EnterSubFigure(f, invoice, SubEntry::BilledToDate);
    EXPECT_EQ(invoice.Retention.value(), dec("100.00"));
    // The steps build on one another. 250.00 of the 1,000.00 turns the rate from 10 into 25, and
    // the net falls to 750.00.
    invoice.Retention = dec("250.00");
    vlmap::EnterSubFigure(f, invoice, SubEntry::Retention);
    EXPECT_EQ(f.RetentionRate, dec("25"));
    EXPECT_EQ(f.NetAmount.value(), dec("750.00"));
    // 35.00 of 1,000.00 is 3.5 %. Recalculating from that rate has to give the typed 35.00 again,
    // and the approved amount drops by it.
    invoice.WCSurchargeAmount = dec("35.00");
    vlmap::EnterSubFigure(f, invoice, SubEntry::WCSurchargeAmount);
    EXPECT_EQ(f.InsBackChargeRate, dec("3.5"));
    EXPECT_EQ(invoice.WCSurchargeAmount.value(), dec("35.00"));
    EXPECT_EQ(invoice.ApprovedAmount.value(), dec("965.00"));
    invoice.Discount = dec("14.30");
    vlmap::EnterSubFigure(f, invoice, SubEntry::Discount);
    EXPECT_EQ(f.DiscountRate, dec("2"));  // of 965.00 less 250.00
}

// A stored invoice: gross from approved and backcharges, the rates it
// represents.
TEST(SubInvoiceFigures, AStoredInvoiceShownAgain) {
    SubInvoiceFigures f = contract();
    f.PriorBillingAmount = dec("40000.00");
    APINVBRecord invoice;
    // The gross is not stored, so ShowStoredFigures works back to it: 9,600.00 + 200.00 + 200.00 =
    // 10,000.00. Without the surcharge it would be 9,800.00, and the rates taken on the gross
    // would be wrong.
    invoice.ApprovedAmount = dec("9600.00");
    invoice.BackCharged = dec("200.00");
    invoice.WCSurchargeAmount = dec("200.00");
    invoice.Retention = dec("1000.00");
    invoice.NonDiscountable = dec("1000.00");
    invoice.Discount = dec("172.00");
    invoice.Quantity = dec("5");
    vlmap::ShowStoredFigures(f, invoice);
    EXPECT_EQ(f.GrossAmount.value(), dec("10000.00"));
    EXPECT_EQ(f.NetAmount.value(), dec("8600.00"));
    EXPECT_EQ(f.BilledToDate.value(), dec("50000.00"));
    // A rate is the stored amount over its own base: 1,000.00 and 200.00 over the gross of
    // 10,000.00, but 172.00 over the net of 8,600.00.
    EXPECT_EQ(f.RetentionRate, dec("10"));
    EXPECT_EQ(f.DiscountRate, dec("2"));
    EXPECT_EQ(f.InsBackChargeRate, dec("2"));
    EXPECT_EQ(f.BilledToDateQuantity.value(), dec("205"));
}

// An amount typed comes back unchanged from the rate figured from it, at
// every later recalculation; a stored invoice shown again and recalculated
// keeps its own cents.
TEST(SubInvoiceFigures, TypedAmountsStayAsTyped) {
    struct Case {
        const char *gross, *surcharge, *retention, *discount;
    };
    // These amounts give rates that do not come out even: 3,333.33 of 100,000.00 is 3.33333 %, and
    // 0.01 of 9,999,999.99 is about 0.0000001 %. A rate cut to a few decimals would return another
    // amount at the next recalculation, 0.00 in the last case.
    const Case cases[] = {
        {"100000.00", "3333.33", "9999.99", "1234.56"},
        {"1234567.89", "33333.37", "123456.79", "7654.33"},
        {"9999999.99", "0.01", "1.01", "99999.99"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gross);
        SubInvoiceFigures f = contract("99999999.99");
        APINVBRecord invoice;
        f.ThisInvoiceAmount = dec(c.gross);
        vlmap::EnterSubFigure(f, invoice, SubEntry::ThisInvoiceAmount);
        // The surcharge goes in before the discount because it lowers the approved amount, which
        // less the retention is the base of the discount rate.
        invoice.WCSurchargeAmount = dec(c.surcharge);
        vlmap::EnterSubFigure(f, invoice, SubEntry::WCSurchargeAmount);
        invoice.Retention = dec(c.retention);
        vlmap::EnterSubFigure(f, invoice, SubEntry::Retention);
        invoice.Discount = dec(c.discount);
        vlmap::EnterSubFigure(f, invoice, SubEntry::Discount);
        // With no backcharge typed, approved is the gross less the surcharge, 100,000.00 -
        // 3,333.33 = 96,666.67 in the first case.
        invoice.BackCharged = dec("0.00");
        vlmap::EnterSubFigure(f, invoice, SubEntry::BackCharged);  // any figure accepted recalculates
        EXPECT_EQ(invoice.WCSurchargeAmount.value(), dec(c.surcharge));
        EXPECT_EQ(invoice.Retention.value(), dec(c.retention));
        EXPECT_EQ(invoice.Discount.value(), dec(c.discount));
        EXPECT_EQ(invoice.ApprovedAmount.value(), dec(c.gross) - dec(c.surcharge));

        // A copy is needed because the entries below write into invoice itself.
        const APINVBRecord stored = invoice;
        SubInvoiceFigures reopened = contract("99999999.99");
        vlmap::ShowStoredFigures(reopened, invoice);
        // No figure is changed before these three entries. They recalculate from the rates that
        // ShowStoredFigures worked out, so a rate that had lost digits would show here as an
        // amount moved by a cent or more.
        vlmap::EnterSubFigure(reopened, invoice, SubEntry::BackCharged);
        vlmap::EnterSubFigure(reopened, invoice, SubEntry::RetentionRate);
        vlmap::EnterSubFigure(reopened, invoice, SubEntry::DiscountRate);
        EXPECT_EQ(invoice.ApprovedAmount.value(), stored.ApprovedAmount.value());
        EXPECT_EQ(invoice.WCSurchargeAmount.value(), stored.WCSurchargeAmount.value());
        EXPECT_EQ(invoice.Retention.value(), stored.Retention.value());
        EXPECT_EQ(invoice.Discount.value(), stored.Discount.value());
    }
}

// With a length of 5, a short code is filled with zeros before its S (010 becomes 01000S), a sixth
// digit gives way to S and a dot there becomes E. A letter in sixth place is kept, and an empty
// code stays empty.
TEST(SubInvoiceFigures, SubcontractCostCodesAreCompleted) {
    const std::pair<const char*, const char*> cases[] = {
        {"01020", "01020S"}, {"010203", "01020S"}, {"01020.", "01020E"},
        {"01020X", "01020X"}, {"010", "01000S"},   {"", ""},
    };
    for (const auto& [typed, code] : cases) EXPECT_EQ(vlmap::CompleteSubcontractCode(typed, 5), code) << typed;
}

}  // namespace
