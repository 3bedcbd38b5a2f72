/*
 * Prepares a signed-on demo company, builds the walks played on it and reads back what they
 * stored. The two walks of harborGlassInvoice must be played in their order, since the second
 * types the name of the vendor the first one adds. readRows goes through the sqlite3 program and
 * not the host's own file code.
 */
#include "small_company_walks.h"

#include <utility>

#include "classlib/requests.h"
#include "host/company.h"
#include "host/demo_batch_posting.h"
#include "host/demo_check_forms.h"
#include "host/demo_check_run.h"
#include "host/demo_invoices.h"
#include "offscreen.h"
#include "support/tool_run.h"

namespace vlmdesk {

void SmallCompanyWalks::SetUp() {
    offscreenApplication();
    // A failure here returns before anything is seeded; the test body is then skipped, but
    // TearDown still runs.
    ASSERT_TRUE(host::signOn({dir_.path().string(), "DEMO", "DMO", true}));
    host::seedDemoLedger();
    host::seedDemoCheckForms();
    host::seedDemoInvoices();
    ASSERT_TRUE(host::prepareDemoCheckRun());
}

void SmallCompanyWalks::TearDown() { host::signOff(); }

std::vector<Walk> harborGlassInvoice(const std::string& invoice, const std::vector<HandStep>& invoiceSteps) {
    using namespace hand;
    std::vector<HandStep> batch{
        window("Accounts Payable Invoices"), press("?Insert:3"),
        window("UpdateAPBatch"), type("?APB:Description", "Harbor Glass"), press("?OK"),
        window("Accounts Payable Invoices"), choose("?BatchList", 1), press("?Insert"),
        window("Invoice Type"), press("?Trade"),
        window("Adding a Trade Invoice"), type("?EnteredVendor", "harbor"), type("?APIB:InvoiceNo", invoice)};
    // The caller's steps start with the vendor and the invoice number already typed.
    batch.insert(batch.end(), invoiceSteps.begin(), invoiceSteps.end());
    // Elements of a braced list are const, so the loop takes a copy and moves that into the batch.
    for (HandStep step : {window("Adding Invoice Detail"), press("?Cancel"),  // the next line: none
                          window("Adding a Trade Invoice"), press("?OK"),
                          window("Adding a Trade Invoice"), press("?Cancel"),  // the next invoice: none
                          window("Accounts Payable Invoices"), press("?DASTAG"), press("?POST"), press("?Close")})
        batch.push_back(std::move(step));
    return {{"UpdateAPVendor",
             cl::InsertRecord,
             {window("Adding a Vendor"), type("?APV:VendorName", "Harbor Glass Supply"),
              type("?APV:Address", "12 Pier Road"), type("?APV:City", "Springfield"), press("?OK"),
              answer(2, "Missing Federal ID"), press("?Cancel")}},
            {"BrowseAPBatch", 0, std::move(batch)}};
}

std::string readRows(const std::string& database, std::initializer_list<const char*> queries) {
    std::string read;
    for (const char* query : queries) {
        const vlmtest::ToolRun run = vlmtest::runTool({"sqlite3", database, query});
        EXPECT_EQ(run.status, 0) << run.output;
        // Outputs "4" and "1|2" read as "4", "--", "1|2", "--", a line each; a query that finds no
        // rows still leaves its "--".
        read += run.output + "--\n";
    }
    return read;
}

}  // namespace vlmdesk
