// A trade invoice whose job, cost code and expense account a clerk picks from
// the lookups' choosers on the desktop, by hand, instead of knowing them: the
// job found by its number typed into the locator, its cost code from the
// job's own, the account found the same way. Saved and posted, the same
// steps played by the scripted user leave the same books, and both pass the
// books audit.

#include <string>
#include <vector>

#include "small_company_walks.h"
#include "support/books_audit.h"

namespace {

using namespace vlmdesk::hand;
using vlmdesk::Walk;

const std::vector<Walk>& entry() {
    static const std::vector<Walk> walks = vlmdesk::harborGlassInvoice(
        "HG-502",
        {type("?APIB:Description", "Lobby glazing"), press("?Insert:3"),
         // The job and its cost code, each from its chooser.
         window("Adding Invoice Detail"), choose("?APDB:DetailType", "Job"), press("?LookupJob"),
         window("Select a Job"), type("?Locator", "1004"), press("?Select"),
         window("Adding Invoice Detail"), press("?LookupCostCode"),
         window("Select a Cost Code of Job 1004"), click("?List", 1, 1), press("?Select"),
         window("Adding Invoice Detail"), type("?APDB:Quantity", "4"), type("?APDB:UnitCost", "136.50"),
         press("?OK"),
         // The next line: an expense account from the account chooser.
         window("Adding Invoice Detail"), choose("?APDB:DetailType", "G/L Account"), press("?LookupAccount"),
         window("Select an Account"), type("?Locator", "5900"), press("?Select"),
         answer(1, "Control Account Entered"),  // the general costs' account, posted to as the clerk means
         window("Adding Invoice Detail"), type("?APDB:Amount", "75.00"), press("?OK")});
    return walks;
}

// The posted invoice's lines and journal as an outside reader sees them
// (amounts in cents).
std::string books(const std::string& database) {
    return vlmdesk::readRows(
        database, {"SELECT DetailType, ControlAccount, JobID, CostCode, Amount FROM APDETAIL ORDER BY DetailID",
                   "SELECT JournalNo, Account, DebitCredit, Amount FROM GLTRANS ORDER BY RecordID"});
}

// The payables cycle's small company, with job 1004 and its electrical cost
// code.
using LedgerLookupsByHand = vlmdesk::SmallCompanyWalks;

// The job line's cost goes to the job's cost account, the account line to
// the account chosen, the whole to payables.
void expectTheChosenJobAndAccount(const std::string& read) {
    EXPECT_NE(read.find("Job||1004|0400M|54600\n"), std::string::npos) << read;
    EXPECT_NE(read.find("|5900|||7500\n"), std::string::npos) << read;
    EXPECT_NE(read.find("1|5900|D|7500\n"), std::string::npos) << read;
    EXPECT_NE(read.find("1|2000|C|62100\n"), std::string::npos) << read;
}

TEST_F(LedgerLookupsByHand, TheScriptedUserPicksTheJobAndTheAccount) {
    ASSERT_NO_FATAL_FAILURE(vlmdesk::playScripted(entry()));
    expectTheChosenJobAndAccount(books(database()));
    EXPECT_EQ(vlmtest::auditBooks(database()), "");
}

TEST_F(LedgerLookupsByHand, AClerkPicksTheJobAndTheAccountByHandAndPostsTheSameBooks) {
    ASSERT_NO_FATAL_FAILURE(vlmdesk::playByHand(entry()));
    expectTheChosenJobAndAccount(books(database()));
    EXPECT_EQ(vlmtest::auditBooks(database()), "");
}

}  // namespace
