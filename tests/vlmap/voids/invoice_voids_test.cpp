// The invoice voids browse: only invoices that may be voided are listed and
// tagged, the tag commands over the whole view, the search with its wrap,
// and the posting launch with its refusals and its batch copies.

#include <string>
#include <vector>

#include "runtime/window/window.h"
#include "suite/data/call_log.h"
#include "suite/data/globals.h"
#include "suite/data/globals_queues.h"
#include "suite/data/invoice_files.h"
#include "suite/data/net_users.h"
#include "suite/misc/check_books.h"
#include "suite/standin/rows.h"
#include "void_fixture.h"
#include "vlmap/voids/browse_ap_invoice_void.h"

namespace voidtest {
namespace {

constexpr const char* kBrowse = "Automatic A/P Invoice Voiding";

std::string tags() {
    std::string text;
    for (std::size_t k = 1; k <= TAGQUE.records(); ++k)
        if (TAGQUE.get(k)) text += std::to_string(TAGQUE.TAGQUE) + " ";
    return text;
}

class InvoiceVoids : public VoidTest {
protected:
    void SetUp() override {
        VoidTest::SetUp();
        sql("UPDATE SYSTEMS SET CurrentFiscalPeriod = 6");
        // 21 and 22 may be voided; the others may not.
        struct Row {
            uint32_t id, vendor;
            const char* type;
            const char* approved;
            const char* status;
            const char* paid;
            const char* pending;
        };
        for (Row r : {Row{21, 12, "T", "100.00", "O", "0", "0"}, Row{22, 14, "T", "50.00", "O", "0", "0"},
                      Row{23, 12, "T", "70.00", "O", "10.00", "0"}, Row{24, 12, "R", "80.00", "O", "0", "0"},
                      Row{25, 12, "T", "0", "O", "0", "0"}, Row{26, 12, "T", "90.00", "P", "0", "0"},
                      Row{27, 14, "T", "60.00", "O", "0", "60.00"}}) {
            checkbooks::invoice({.id = r.id, .vendor = r.vendor, .type = r.type, .approved = r.approved,
                                 .pending = r.pending});
            checkbooks::line(r.id * 10, r.id, r.approved, "0");
            sql("UPDATE APINV SET PayStatusFlag = '" + std::string(r.status) + "', Payments = " +
                std::to_string(std::stoi(r.paid) * 100) + " WHERE InvoiceID = " + std::to_string(r.id));
        }
    }
};

// "tag All" and "Rev tags" work over every invoice of the view, whatever
// the list shows; the show modes list the tagged or the untagged rows.
TEST_F(InvoiceVoids, TagsCoverTheWholeViewInEveryShowMode) {
    const auto rows = [](int expected, std::string tagged) {
        return [expected, tagged](rt::Window& w) {
            EXPECT_EQ(w.control("?BROWSE:1").list().rowCount(), expected);
            EXPECT_EQ(tags(), tagged);
        };
    };
    user.window(kBrowse)
        .inspect(rows(2, ""))
        .press("?DASSHOWTAG")
        .inspect([&](rt::Window& w) {
            EXPECT_EQ(w.control("?DASSHOWTAG").text, "Showing Tagged");
            rows(0, "")(w);
        })
        .press("?DASTAGALL")
        .inspect(rows(2, "21 22 "))
        .press("?DASREVTAG")
        .inspect(rows(0, ""))
        .press("?DASREVTAG")
        .inspect(rows(2, "21 22 "))
        .press("?DASSHOWTAG")
        .inspect(rows(0, "21 22 "))
        .press("?DASSHOWTAG")
        .inspect([&](rt::Window& w) {
            EXPECT_EQ(w.control("?DASSHOWTAG").text, "Show All");
            EXPECT_EQ(w.control("?BROWSE:1").list().cell(1, 3).substr(0, 11), "Acme Supply");
            EXPECT_EQ(w.control("?BROWSE:1").list().row(1)[0].icon, 2);
        })
        .press("?DASTAG")
        .inspect(rows(2, "22 "))
        .press("?DASREVTAG")
        .inspect(rows(2, "21 "))
        .press("?DASUNTAGALL")
        .inspect(rows(2, ""))
        .click("?BROWSE:1", {.row = 2, .column = 1})
        .inspect([&](rt::Window& w) {
            rows(2, "22 ")(w);
            EXPECT_EQ(w.control("?BROWSE:1").list().row(2)[0].icon, 2);
        })
        .press("?Close");
    BrowseAPInvoiceVoid();
    EXPECT_EQ(TAGQUE.records(), 0u);
}

// Find Next looks after the current row, offers to start again from the
// first, and says when nothing matches; each search type compares its own.
TEST_F(InvoiceVoids, FindNextWrapsToTheBeginning) {
    user.window(kBrowse)
        .press("?FINDNEXT")
        .answer(1, "Please enter search critera first.")
        .choose("?SEARCHTYPE", "Vendor Name")
        .type("?SEARCHSTRING", "bolt")
        .inspect([](rt::Window& w) { EXPECT_EQ(w.control("?BROWSE:1").list().selected, 2); })
        .press("?FINDNEXT")
        .answer(1, "Search From Begining?")
        .inspect([](rt::Window& w) { EXPECT_EQ(w.control("?BROWSE:1").list().selected, 2); })
        .choose("?SEARCHTYPE", "Invoice #")
        .type("?SEARCHSTRING", "inv2")
        .answer(1, "Search From Begining?")
        .answer(1, "No invoice matching the search criteria |was found.")
        .type("?SEARCHSTRING", "inv21")
        .answer(1, "Search From Begining?")
        .inspect([](rt::Window& w) { EXPECT_EQ(w.control("?BROWSE:1").list().selected, 1); })
        .choose("?SEARCHTYPE", "Invoice Amount")
        .inspect([](rt::Window& w) {
            EXPECT_TRUE(w.control("?SEARCHSTRING").hidden);
            EXPECT_FALSE(w.control("?SEARCHAMOUNT").hidden);
        })
        .type("?SEARCHAMOUNT", "50.00")
        .inspect([](rt::Window& w) { EXPECT_EQ(w.control("?BROWSE:1").list().selected, 2); })
        .choose("?SEARCHTYPE", "Record #")
        .type("?SEARCHSTRING", "21")
        .answer(2, "Search From Begining?")
        .inspect([](rt::Window& w) { EXPECT_EQ(w.control("?BROWSE:1").list().selected, 2); })
        .press("?Close");
    BrowseAPInvoiceVoid();
}

// The tagged invoice is voided with its reason, a copy goes into the batch
// chosen, the batch browse follows and the tags are gone.
TEST_F(InvoiceVoids, PostingVoidsTheTaggedInvoicesAndCopiesThemIntoTheBatch) {
    addBatch(3, "Copies");
    otherUser("OTH", "CO9", "Accounts Payable Checks");
    user.window(kBrowse)
        .press("?DASTAG")
        .press("?POST")
        .window("Voiding Options")
        .type("?GLTRANSDESC", "Entered twice")
        .press("?PLACECOPYINBATCH")
        .press("?Proceed")
        .window("Accounts Payable Invoices")
        .press("?Close")
        .inspect([](rt::Window& w) {
            EXPECT_EQ(w.control("?BROWSE:1").list().rowCount(), 1);
            EXPECT_EQ(tags(), "");
        })
        .press("?Close");
    BrowseAPInvoiceVoid();
    EXPECT_EQ(DECIMALVARIABLE.value().toText(2), "3.00");
    EXPECT_EQ(sql("SELECT o.PayStatusFlag, r.PayStatusFlag, r.ApprovedAmount, o.VoidReason FROM APINV o "
                  "JOIN APINV r ON r.InvoiceID = o.VoidInvoiceID AND r.VoidInvoiceID = o.InvoiceID "
                  "WHERE o.InvoiceID = 21"),
              "P|P|-10000|Entered twice\n");
    EXPECT_EQ(sql("SELECT BatchNo, InvoiceNo, ApprovedAmount FROM APINVB"), "3|INV21|10000\n");
    EXPECT_FALSE(suite::postingMarked("Accounts Payable Invoice Voids"));
}

// A user who backs up before posting gets a copy of the books as they
// stood before the void; without the flag no copy is made.
TEST_F(InvoiceVoids, TheBackupTheUserAsksForIsMadeBeforeTheVoid) {
    for (uint8_t backs : {0, 1}) {
        SCOPED_TRACE(backs ? "backs up" : "no backup");
        setRight(1, backs);
        suite::clearCallLog();
        user.window(kBrowse);
        voidHighlightedInvoice();
        BrowseAPInvoiceVoid();
        ASSERT_EQ(suite::wasCalled("PREPOSTBACKUP"), backs == 1);
        if (backs == 0) continue;
        const std::string copy = suite::lastCall("PREPOSTBACKUP").input("backup");
        EXPECT_EQ(checkbooks::sql(copy, "SELECT InvoiceID, PayStatusFlag, VoidInvoiceID > 0 FROM APINV WHERE "
                                        "InvoiceID IN (21, 22) ORDER BY InvoiceID"),
                  "21|P|1\n22|O|0\n")
            << "the first void is in the copy, the second is not";
    }
    EXPECT_EQ(sql("SELECT InvoiceID, PayStatusFlag FROM APINV WHERE InvoiceID IN (21, 22) ORDER BY InvoiceID"),
              "21|P\n22|P\n");
}

// The right comes first, then the tags, then the options, then the claim
// of the posting (another user's posting, the user's own mark that cannot
// be written); each refusal leaves the tags and the books as they were.
TEST_F(InvoiceVoids, ARefusedLaunchKeepsTheTagsAndWritesNothing) {
    setRight(0);
    user.window(kBrowse)
        .press("?POST")
        .answer(1, "This user is not allowed to post Accounts Payable Invoices.")
        .press("?Close");
    BrowseAPInvoiceVoid();
    setRight(1);
    otherUser("OTH", COMPANYID().str(), "Accounts Payable Invoices");
    const std::string before = sql("SELECT InvoiceID, PayStatusFlag FROM APINV") + sql("SELECT COUNT(*) FROM GLTRANS");
    const auto kept = [](rt::Window& w) {
        EXPECT_EQ(tags(), "21 22 ");
        EXPECT_EQ(w.control("?BROWSE:1").list().rowCount(), 2);
    };
    user.window(kBrowse)
        .press("?POST")
        .answer(1, "No invoices are tagged for voiding.")
        .press("?DASTAGALL")
        .press("?POST")
        .window("Voiding Options")
        .press("?Cancel")
        .press("?POST")
        .window("Voiding Options")
        .press("?Proceed")
        .answer(1, "Right now Olive t. is posting Accounts Payable Invoices.")
        .inspect(kept)
        .inspect([this](rt::Window&) {
            sql("UPDATE NETUSER SET PostingProcess = '' WHERE UserID = 'OTH'");
            suite::signOffNetUser();  // the own mark cannot be written
        })
        .press("?POST")
        .window("Voiding Options")
        .press("?Proceed")
        .answer(1, "Record Not Found Getting NetUser")
        .inspect(kept)
        .press("?Close");
    BrowseAPInvoiceVoid();
    suite::signOnNetUser();
    EXPECT_EQ(sql("SELECT InvoiceID, PayStatusFlag FROM APINV") + sql("SELECT COUNT(*) FROM GLTRANS"), before);
    EXPECT_FALSE(suite::postingMarked("Accounts Payable Invoice Voids"));
}

}  // namespace
}  // namespace voidtest
