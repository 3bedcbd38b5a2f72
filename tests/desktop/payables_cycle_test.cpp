// The payables cycle done by hand on the desktop port, on a small company: a
// clerk adds a vendor, adds a batch and enters a trade invoice in it, posts
// the batch, selects the invoice for payment, prints its check to PDF and
// posts the run, then voids the check. The same steps played by the scripted
// user leave the same books, and both pass the books audit.

#include <string>
#include <vector>

#include "classlib/requests.h"
#include "small_company_walks.h"
#include "support/books_audit.h"

namespace {

using namespace vlmdesk::hand;
using vlmdesk::Walk;

const std::vector<Walk>& cycle() {
    static const std::vector<Walk> walks = [] {
        std::vector<Walk> w = vlmdesk::harborGlassInvoice(
            "HG-501",
            {type("?APIB:Description", "Storefront glazing"), press("?Insert:3"),
             window("Adding Invoice Detail"), choose("?APDB:DetailType", "Job"), type("?APDB:JobID", "1004"),
             type("?APDB:CostCode", "0400"), type("?APDB:Quantity", "4"), type("?APDB:UnitCost", "136.50"),
             press("?OK")});
        const std::vector<Walk> after{
            {"APPaySelect",
             0,
             {window("Invoice Payment Selection"), click("?BROWSE:1", 1, 3), press("?PAYINFULLBUTTON"), press("?CLOSE")}},
            {"CheckOptions",
             0,
             {window("Check Printing"), press("?OKBUTTON"), window("SwapPaperWindow"), press("?CONTINUE"),
              window("Printing Report"), window("Generating PDF"), answer(1, "Check Printing"),
              window("SwapPaperWindow"), press("?CONTINUE"), window("Storing Check Images")}},
            {"BrowseAPVoid",
             0,
             {window("Automatic Check Voiding"), press("?Insert"),
              window("Adding a Voided Check"), type("?APVD:VendorID", "1"), choose("?AVQCHECKNO", "1001"),
              press("?APVD:VoidMethod:Radio2"), type("?APVD:VoidReason", "Lost in the mail"), press("?OK"),
              window("Automatic Check Voiding"), press("?POST"), press("?Close")}},
        };
        w.insert(w.end(), after.begin(), after.end());
        return w;
    }();
    return walks;
}

// The books as an outside reader sees them (amounts in cents).
std::string books(const std::string& database) {
    return vlmdesk::readRows(
        database,
        {"SELECT Account, Balance FROM GLBAL ORDER BY Account, FiscalPeriod",
         "SELECT JournalNo, Account, DebitCredit, Amount, CheckNo, Source FROM GLTRANS ORDER BY RecordID",
         "SELECT InvoiceNo, VendorID, ApprovedAmount, Payments, PendingPayments, PayStatusFlag, Posted FROM APINV",
         "SELECT InvoiceID, CheckNumber, AmountPaid, Posted FROM APINVPMT ORDER BY RecordID"});
}

// What the cycle leaves, in cents: the invoice posted (journal 1), paid by
// check 1001 (journal 2) and open again once the check is voided (journal 3);
// the checking account's balance brought in is untouched.
const char* const kCycleBooks =
    "1000|0\n1000|25000000\n2000|-54600\n5000|54600\n--\n"
    "1|5000|D|54600||A/P\n1|2000|C|54600||A/P\n"
    "2|1000|C|54600|1001|A/P\n2|2000|D|54600|1001|A/P\n"
    "3|1000|D|54600|1001|A/P\n3|2000|C|54600|1001|A/P\n--\n"
    "HG-501|1|54600|0|0|O|1\n--\n"
    "1|1001|54600|1\n1|1001|-54600|1\n--\n";

// A small company: the ledger and its periods, the checking account on its
// check stock with a balance to draw on, a job with a cost code.
using PayablesCycleByHand = vlmdesk::SmallCompanyWalks;

TEST_F(PayablesCycleByHand, TheScriptedUserWalksTheCycle) {
    ASSERT_NO_FATAL_FAILURE(vlmdesk::playScripted(cycle()));
    EXPECT_EQ(books(database()), kCycleBooks);
    EXPECT_EQ(vlmtest::auditBooks(database()), "");
}

TEST_F(PayablesCycleByHand, AClerksHandOnTheDesktopLeavesTheSameBooks) {
    ASSERT_NO_FATAL_FAILURE(vlmdesk::playByHand(cycle()));
    EXPECT_EQ(books(database()), kCycleBooks);
    EXPECT_EQ(vlmtest::auditBooks(database()), "");
}

}  // namespace
