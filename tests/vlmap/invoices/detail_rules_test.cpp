// The rules of an invoice line that need no window.

#include "vlmap/invoices/detail_rules.h"

#include <gtest/gtest.h>

#include "suite/data/invoice_files.h"
#include "suite/data/system_files.h"

namespace {

TEST(DetailRules, CostCodesAreCompletedByTheirLength) {
    struct Case {
        const char* typed;
        bool sub;
        const char* code;
    };
    const Case cases[] = {
        {"12", false, "12M"}, {"12", true, "12S"},   {"121", false, "12L"}, {"122", true, "12M"},
        {"123", false, "12S"}, {"12.", false, "12E"}, {"126", false, "12G"}, {"129", false, "12B"},
        {"1", false, "10M"},   {"1", true, "10M"},    {"12X", false, "12X"}, {"12M", true, "12M"},
        {"", false, ""},       {"1234", false, "1234"}, {"12  ", false, "12M"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("'") + c.typed + "'" + (c.sub ? " sub" : ""));
        EXPECT_EQ(vlmap::CompleteCostCode(c.typed, 2, c.sub), c.code);
    }
}

TEST(DetailRules, JobsAreZeroFilledAndAmountsRoundedToTheCent) {
    EXPECT_EQ(vlmap::ZeroFillJob("12", 6), "120000");
    EXPECT_EQ(vlmap::ZeroFillJob("123456", 6), "123456");
    EXPECT_EQ(vlmap::ZeroFillJob("", 6), "");
    const auto d = rt::Decimal::fromText;
    EXPECT_EQ(vlmap::LineAmount(d("3"), d("1.004")), d("3.01"));
    EXPECT_EQ(vlmap::LineAmount(d("1"), d("0.005")), d("0.01"));    // half away from zero
    EXPECT_EQ(vlmap::LineAmount(d("-1"), d("0.005")), d("-0.01"));
    EXPECT_EQ(vlmap::LineAmount(d("2.5"), d("0.00001")), d("0.00"));
}

TEST(DetailRules, TheAccountDisplayByDetailType) {
    struct Case {
        const char* type;
        uint32_t serial;
        const char* display;
    };
    const Case cases[] = {
        {"G/L Account", 0, "5000"},
        {"Job", 0, "1001 12M"},
        {"Equipment", 0, "EX-7 FUEL"},
        {"Inventory", 0, "PIPE-2  MAIN   A1"},
        {"Inventory", 4, "PIPE-2  SN: SN-0042"},
        {"", 0, "5000"},
        {"Other", 0, "5000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        APDETBRecord line;
        line.DetailType = c.type;
        line.ControlAccount = "5000";
        line.JobID = "1001";
        line.CostCode = "12M";
        line.EquipmentID = "EX-7";
        line.CostCategory = "FUEL";
        line.ItemID = "PIPE-2";
        line.LocationID = "MAIN";
        line.BinID = "A1";
        line.SerialID = c.serial;
        EXPECT_EQ(vlmap::AccountDisplay(line, "SN-0042"), c.display);
    }
    APDETBRecord line;
    line.DetailType = "Inventory";
    line.ItemID = "ITEM-NUMBER-15C";
    line.LocationID = "LOCATION10";
    line.BinID = "AREA-TEN-X";
    EXPECT_EQ(vlmap::AccountDisplay(line, ""), "ITEM-NUMBER-15C  LOCATION1");  // cut at 26
}

TEST(DetailRules, ControlAccountsInTheirOrderAndTheBudget) {
    SYSTEMSRecord company;
    company.APAccount = "2000";
    company.ARAccount = "2000";  // both: payables comes first
    company.RetentionReceivableAccount = "1300";
    company.BurdenCostAccount = "1490";
    company.JobIncomeAccount = "4000";
    auto of = [&](const char* account) {
        auto control = vlmap::ControlAccountOf(account, company);
        return control ? std::string(control->description) + " / " + control->ledger : "(none)";
    };
    EXPECT_EQ(of("2000"), "Accounts Payable / Accounts Payable Ledger");
    EXPECT_EQ(of("1300"), "Retention Receivable / Accounts Receivable Ledger");
    EXPECT_EQ(of("1490"), "Burden Costs on Open Jobs / Job Cost Ledger");
    EXPECT_EQ(of("4000"), "Job Income on Open Jobs / Job Cost Ledger");
    EXPECT_EQ(of("5000"), "(none)");
    EXPECT_EQ(of(""), "(none)");  // blank accounts of the company never match

    const auto d = rt::Decimal::fromText;
    EXPECT_FALSE(vlmap::OverBudget(d("1000.00"), d("900.00"), d("100.00")));
    EXPECT_TRUE(vlmap::OverBudget(d("1000.00"), d("900.00"), d("100.01")));
    EXPECT_FALSE(vlmap::OverBudget(d("0"), d("900.00"), d("100000.00")));
}

TEST(DetailRules, TheCanadianTaxCodingGoesBothWays) {
    for (uint8_t code : {0, 1, 2, 3}) {
        SCOPED_TRACE(int(code));
        EXPECT_EQ(vlmap::CanadianTaxable(vlmap::SubjectToGST(code), vlmap::SubjectToPST(code)), code);
    }
    EXPECT_EQ(vlmap::CanadianTaxable(true, false), 2);
    EXPECT_EQ(vlmap::CanadianTaxable(false, true), 3);
}

}  // namespace
