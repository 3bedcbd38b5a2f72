// A clerk picks a trade invoice's AP account by hand on the desktop: its
// chooser lists the company's payables accounts only, not the whole chart;
// the account picked there is the one the posted invoice owes on, and the
// books pass the audit.

#include <string>
#include <vector>

#include "classlib/requests.h"
#include "small_company_walks.h"
#include "support/books_audit.h"
#include "support/chooser_rows.h"

namespace {

using namespace vlmdesk::hand;
using vlmdesk::Walk;

std::vector<Walk> entry(std::vector<std::string>& listed) {
    return {
        {"UpdateAPVendor",
         cl::InsertRecord,
         {window("Adding a Vendor"), type("?APV:VendorName", "Harbor Glass Supply"),
          type("?APV:Address", "12 Pier Road"), type("?APV:City", "Springfield"), press("?OK"),
          answer(2, "Missing Federal ID"), press("?Cancel")}},
        {"BrowseAPBatch",
         0,
         {window("Accounts Payable Invoices"), press("?Insert:3"),
          window("UpdateAPBatch"), type("?APB:Description", "Harbor Glass"), press("?OK"),
          window("Accounts Payable Invoices"), choose("?BatchList", 1), press("?Insert"),
          window("Invoice Type"), press("?Trade"),
          window("Adding a Trade Invoice"), type("?EnteredVendor", "harbor"), type("?APIB:InvoiceNo", "HG-503"),
          press("?APAccountLookup"), window("Select an Accounts Payable Account"),
          look([&listed](const rt::Window& w, desktop::WindowView*) { listed = vlmtest::chooserRows(w); }),
          click("?List", 1, 1), press("?Select"),
          window("Adding a Trade Invoice"), type("?APIB:Description", "Storefront glass"), press("?Insert:3"),
          window("Adding Invoice Detail"), choose("?APDB:DetailType", "G/L Account"), press("?LookupAccount"),
          window("Select an Account"), type("?Locator", "5900"), press("?Select"),
          answer(1, "Control Account Entered"),  // the general costs' account, posted to as the clerk means
          window("Adding Invoice Detail"), type("?APDB:Amount", "75.00"), press("?OK"),
          window("Adding Invoice Detail"), press("?Cancel"),  // the next line: none
          window("Adding a Trade Invoice"), press("?OK"),
          window("Adding a Trade Invoice"), press("?Cancel"),  // the next invoice: none
          window("Accounts Payable Invoices"), press("?DASTAG"), press("?POST"), press("?Close")}},
    };
}

using AccountKindsByHand = vlmdesk::SmallCompanyWalks;

TEST_F(AccountKindsByHand, TheAPAccountsChooserListsThePayablesAccountsOnly) {
    std::vector<std::string> listed;
    ASSERT_NO_FATAL_FAILURE(vlmdesk::playByHand(entry(listed)));
    EXPECT_EQ(listed, (std::vector<std::string>{"2000", "2100", "2200"}));
    const std::string read = vlmdesk::readRows(
        database(), {"SELECT InvoiceNo, APAccount FROM APINV WHERE InvoiceNo = 'HG-503'",
                     "SELECT Account, DebitCredit, Amount FROM GLTRANS WHERE Amount = 7500 ORDER BY RecordID"});
    EXPECT_EQ(read, "HG-503|2000\n--\n5900|D|7500\n2000|C|7500\n--\n");
    EXPECT_EQ(vlmtest::auditBooks(database()), "");
}

}  // namespace
