// A trade invoice whose job, cost code and expense account a clerk picks from
// the lookups' choosers on the desktop, by hand, instead of knowing them: the
// job found by its number typed into the locator, its cost code from the
// job's own, the account found the same way. Saved and posted, the same
// steps played by the scripted user leave the same books, and both pass the
// books audit.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "classlib/requests.h"
#include "desktop/desktop.h"
#include "hand_steps.h"
#include "host/company.h"
#include "host/demo_batch_posting.h"
#include "host/demo_check_forms.h"
#include "host/demo_check_run.h"
#include "host/demo_invoices.h"
#include "host/run.h"
#include "offscreen.h"
#include "support/books_audit.h"
#include "support/temp_dir.h"
#include "support/tool_run.h"

namespace {

using namespace vlmdesk::hand;

struct Walk {
    const char* procedure;
    int request;  // 0: none
    std::vector<vlmdesk::HandStep> steps;
};

const std::vector<Walk>& entry() {
    static const std::vector<Walk> walks{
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
          window("Adding a Trade Invoice"), type("?EnteredVendor", "harbor"), type("?APIB:InvoiceNo", "HG-502"),
          type("?APIB:Description", "Lobby glazing"), press("?Insert:3"),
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
          window("Adding Invoice Detail"), type("?APDB:Amount", "75.00"), press("?OK"),
          window("Adding Invoice Detail"), press("?Cancel"),  // the next line: none
          window("Adding a Trade Invoice"), press("?OK"),
          window("Adding a Trade Invoice"), press("?Cancel"),  // the next invoice: none
          window("Accounts Payable Invoices"), press("?DASTAG"), press("?POST"), press("?Close")}},
    };
    return walks;
}

// The posted invoice's lines and journal as an outside reader sees them
// (amounts in cents).
std::string books(const std::string& database) {
    std::string read;
    for (const char* query :
         {"SELECT DetailType, ControlAccount, JobID, CostCode, Amount FROM APDETAIL ORDER BY DetailID",
          "SELECT JournalNo, Account, DebitCredit, Amount FROM GLTRANS ORDER BY RecordID"}) {
        const vlmtest::ToolRun run = vlmtest::runTool({"sqlite3", database, query});
        EXPECT_EQ(run.status, 0) << run.output;
        read += run.output + "--\n";
    }
    return read;
}

class LedgerLookupsByHand : public ::testing::Test {
protected:
    // The payables cycle's small company: its ledger, check stock, and job
    // 1004 with its electrical cost code.
    void SetUp() override {
        vlmdesk::offscreenApplication();
        ASSERT_TRUE(host::signOn({dir_.path().string(), "DEMO", "DMO", true}));
        host::seedDemoLedger();
        host::seedDemoCheckForms();
        host::seedDemoInvoices();
        ASSERT_TRUE(host::prepareDemoCheckRun());
    }
    void TearDown() override { host::signOff(); }

    static host::Procedure procedure(const Walk& walk) {
        host::Procedure p = *host::findProcedure(walk.procedure);
        p.request = walk.request;
        return p;
    }

    std::string database() const { return dir_.file("company.db"); }

    vlmtest::TempDir dir_;
};

// The job line's cost goes to the job's cost account, the account line to
// the account chosen, the whole to payables.
void expectTheChosenJobAndAccount(const std::string& read) {
    EXPECT_NE(read.find("Job||1004|0400M|54600\n"), std::string::npos) << read;
    EXPECT_NE(read.find("|5900|||7500\n"), std::string::npos) << read;
    EXPECT_NE(read.find("1|5900|D|7500\n"), std::string::npos) << read;
    EXPECT_NE(read.find("1|2000|C|62100\n"), std::string::npos) << read;
}

TEST_F(LedgerLookupsByHand, TheScriptedUserPicksTheJobAndTheAccount) {
    for (const Walk& walk : entry()) {
        SCOPED_TRACE(walk.procedure);
        host::Script script;
        vlmdesk::addSteps(script.user, walk.steps);
        ASSERT_EQ(host::runUnder(procedure(walk), script, {"vlmhost"}), 0);
    }
    expectTheChosenJobAndAccount(books(database()));
    EXPECT_EQ(vlmtest::auditBooks(database()), "");
}

TEST_F(LedgerLookupsByHand, AClerkPicksTheJobAndTheAccountByHandAndPostsTheSameBooks) {
    desktop::DesktopPort port;
    for (const Walk& walk : entry()) {
        SCOPED_TRACE(walk.procedure);
        vlmdesk::HandPlayer hand(port, walk.steps);
        host::Script none;
        ASSERT_EQ(host::runUnder(procedure(walk), none, {"vlmhost"}, &hand), 0);
        ASSERT_EQ(hand.left(), "");
    }
    expectTheChosenJobAndAccount(books(database()));
    EXPECT_EQ(vlmtest::auditBooks(database()), "");
}

}  // namespace
