// A clerk picks a trade invoice's AP account by hand on the desktop: its
// chooser lists the company's payables accounts only, not the whole chart;
// the account picked there is the one the posted invoice owes on, and the
// books pass the audit.

#include <string>
#include <vector>

#include "small_company_walks.h"
#include "support/books_audit.h"
#include "support/chooser_rows.h"

namespace {

using namespace vlmdesk::hand;
using vlmdesk::Walk;

std::vector<Walk> entry(std::vector<std::string>& listed) {
    return vlmdesk::harborGlassInvoice(
        "HG-503",
        {press("?APAccountLookup"), window("Select an Accounts Payable Account"),
         look([&listed](const rt::Window& w, desktop::WindowView*) { listed = vlmtest::chooserRows(w); }),
         click("?List", 1, 1), press("?Select"),
         window("Adding a Trade Invoice"), type("?APIB:Description", "Storefront glass"), press("?Insert:3"),
         window("Adding Invoice Detail"), choose("?APDB:DetailType", "G/L Account"), press("?LookupAccount"),
         window("Select an Account"), type("?Locator", "5900"), press("?Select"),
         answer(1, "Control Account Entered"),  // the general costs' account, posted to as the clerk means
         window("Adding Invoice Detail"), type("?APDB:Amount", "75.00"), press("?OK")});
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
