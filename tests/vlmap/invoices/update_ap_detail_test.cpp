// UpdateAPDetail through the scripted user: priming, the cost-code and job
// entries, the checks of OK, the amount, serial numbers and the flags left
// for the trade invoice form.

#include "vlmap/invoices/update_ap_detail.h"

#include <sqlite3.h>

#include <string>
#include <vector>

#include "classlib/requests.h"
#include "detail_fixture.h"
#include "runtime/store/database.h"
#include "runtime/window/keys.h"
#include "runtime/window/window.h"
#include "suite/data/call_log.h"
#include "suite/data/gl_files.h"
#include "suite/data/globals.h"
#include "suite/data/inventory_files.h"
#include "suite/data/invoice_files.h"
#include "suite/data/jc_files.h"
#include "suite/data/system_files.h"
#include "suite/data/vendor_files.h"
#include "suite/standin/registry.h"
#include "vlmap/invoices/invoice_values.h"

namespace invoicetest {
namespace {

const auto dec = rt::Decimal::fromText;

TEST_F(Detail, ANewLineIsPrimedFromTheInvoiceTheVendorOrTheBatch) {
    struct Case {
        const char *name, *invoiceJob, *vendorAccount, *batchType;
        uint8_t generic;
        const char *type, *job, *account, *focus, *distribution1;
    };
    const Case cases[] = {
        {"invoice job", "100100", "5000", "Equipment", 0, "Job", "100100", "", "?APDB:JobID", "Main Street"},
        {"vendor account", "", "5000", "Equipment", 0, "G/L Account", "", "5000", "?APDB:DetailType", "Supplies"},
        {"batch type", "", "", "Equipment", 0, "Equipment", "", "", "?APDB:DetailType", ""},
        {"batch blank", "", "", "", 0, "", "", "", "?APDB:DetailType", ""},
        {"no job cost", "100100", "", "Equipment", 1, "G/L Account", "", "", "?APDB:DetailType", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        APIB.JobID = c.invoiceJob;
        APV.DefaultAccount = c.vendorAccount;
        APB.DefaultDetailType = c.batchType;
        GENERIC = c.generic;
        vlmap::SelectTaxPending = 0;
        user.window(kAdding)
            .inspect([&](rt::Window& w) {
                EXPECT_EQ(text(w, "?APDB:DetailType"), c.type);
                EXPECT_EQ(text(w, "?APDB:JobID"), c.job);
                EXPECT_EQ(text(w, "?APDB:ControlAccount"), c.account);
                EXPECT_EQ(w.focus(), w.number(c.focus));
                EXPECT_EQ(text(w, "?Distribution1"), c.distribution1);
                EXPECT_EQ(w.control("?APDB:Taxable").checked, true);
            })
            .press("?Cancel");
        run();
        EXPECT_EQ(GLOBALRESPONSE, cl::RequestCancelled);
        EXPECT_EQ(vlmap::SelectTaxPending, 1);
        EXPECT_EQ(vlmap::InsertLinePending, 0);
    }
    EXPECT_TRUE(lines().empty());
}

TEST_F(Detail, AJobLineIsSavedWithItsCompletedCostCodeAndLeavesItsFlags) {
    APIB.JobID = "100100";
    user.window(kAdding)
        .type("?APDB:JobID", "100100")
        .type("?APDB:CostCode", "12")
        .inspect([](rt::Window& w) {
            EXPECT_EQ(text(w, "?APDB:CostCode"), "12M");
            EXPECT_EQ(text(w, "?Distribution2"), "Concrete");
            EXPECT_EQ(text(w, "?APDB:UnitName"), "CY");
        })
        .type("?APDB:Quantity", "3")
        .type("?APDB:UnitCost", "1.004")
        .inspect([](rt::Window& w) {
            EXPECT_EQ(text(w, "?APDB:Amount"), "3.01");
            EXPECT_EQ(text(w, "?APDB:TotalAmount"), "3.01");
            EXPECT_EQ(DECIMALVARIABLE.value(), dec("3.01"));
        })
        .press("?OK");
    run();
    EXPECT_EQ(GLOBALRESPONSE, cl::RequestCompleted);
    const std::vector<APDETBRecord> saved = lines();
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0].InvoiceID, 9u);
    EXPECT_EQ(saved[0].DetailType, "Job");
    EXPECT_EQ(saved[0].CostCode, "12M");
    EXPECT_EQ(saved[0].Amount.value(), dec("3.01"));
    EXPECT_EQ(saved[0].Quantity.value(), dec("3"));
    EXPECT_EQ(saved[0].AccountDisplay, "100100 12M");
    EXPECT_EQ(vlmap::RecalcDiscountPending, 1);
    EXPECT_EQ(vlmap::ApportionTaxPending, 1);  // the total changed from 0
    EXPECT_EQ(vlmap::InsertLinePending, 1);
}

TEST_F(Detail, CostCodesAreCompletedByTabOrEnterAndTheVendorsType) {
    struct Case {
        const char *vendorType, *typed;
        bool enter;
        const char* code;
    };
    const Case cases[] = {
        {"V", "12", false, "12M"},
        {"S", "12", false, "12S"},  // a subcontractor's invoice
        {"S", "12", true, "12M"},   // Enter always gives M
        {"V", "121", false, "12L"},
        {"V", "12.", false, "12E"},
        {"V", "1", false, "10M"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.vendorType) + " " + c.typed + (c.enter ? " Enter" : " Tab"));
        APIB.JobID = "100100";
        APV.Type = c.vendorType;
        user.window(kAdding);
        if (c.enter)
            user.inspect([&](rt::Window& w) { w.control("?APDB:CostCode").text = c.typed; })
                .key("?APDB:CostCode", rt::keys::Enter);
        else
            user.type("?APDB:CostCode", c.typed);
        user.inspect([&](rt::Window& w) {
            EXPECT_EQ(text(w, "?APDB:CostCode"), c.code);
            // Enter completing a budgeted code moves on; an unknown code's lookup was cancelled.
            const bool known = std::string(c.code) == "12M" || std::string(c.code) == "12S";
            EXPECT_EQ(w.focus(), w.number(known && c.enter ? "?APDB:Quantity" : "?APDB:CostCode"));
        });
        user.press("?Cancel");
        suite::ThreadStandIn lookup("BROWSEJCCOST", [](const suite::Question&) {});
        run();
    }
    EXPECT_EQ(suite::lastCall("BROWSEJCCOST").input("REPORTFILTER"), "UpdateAPDetail");
}

}  // namespace
}  // namespace invoicetest
