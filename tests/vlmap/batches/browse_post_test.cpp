// Posting from the batch browse: from a batch in the list to posted
// invoices and balanced journals, read back by the sqlite3 tool; the cases
// that post nothing; a repeating batch's next dates; a posting killed
// halfway.

#include <string>
#include <vector>

#include "batch_fixture.h"
#include "classlib/file_manager.h"
#include "runtime/date.h"
#include "runtime/decimal.h"
#include "runtime/ini.h"
#include "runtime/text.h"
#include "runtime/store/child_process.h"
#include "runtime/store/database.h"
#include "runtime/store/errors.h"
#include "runtime/window/window.h"
#include "suite/data/access.h"
#include "suite/data/gl_files.h"
#include "suite/data/globals.h"
#include "suite/data/globals_queues.h"
#include "suite/data/invoice_files.h"
#include "suite/data/net_users.h"
#include "suite/data/payment_files.h"
#include "suite/data/system_files.h"
#include "suite/misc/journal.h"
#include "suite/misc/posting/batch_posting.h"
#include "suite/standin/rows.h"
#include "support/sign_on.h"
#include "support/tool_run.h"
#include "vlmap/batches/browse_ap_batch.h"
#include "vlmap/batches/posting_launch.h"

namespace batchtest {
namespace {

// The procedure name doubles as the window name that the scripted steps are queued for.
constexpr const char* kBrowse = "BrowseAPBatch";

// Each test starts from the same company: batch 1 holds two June invoices of 120.50 and 300.00,
// batch 2 repeats and holds one of 1500.00, and user TST may post. The tests queue window steps on
// the scripted user first and then call BrowseAPBatch, which uses them up.
class BrowsePost : public BatchTest {
protected:
    void SetUp() override {
        BatchTest::SetUp();
        // The tests that expect nothing posted still query GLTRANS and APINV, and sqlite3 fails on
        // a table that does not exist, so the files are made up front.
        for (cl::FileManager* m : suite::data::fileManagers()) ASSERT_EQ(m->File().CREATE(), 0) << m->Name();
        for (const char* a : {"1000", "2000", "2100", "2200", "5000", "9999"})
            suitetest::add(GLM, [&] { GLM.Account = a; });
        suitetest::add(SYS, [] {
            SYS.MissingAccount = "9999";
            // The next journal is 42, the number the tests look for in the ledger.
            SYS.LastJournalNo = 41;
            SYS.APAccount = "2000";
            SYS.SPAccount = "2100";
            SYS.RetentionPayableAccount = "2200";
            SYS.POPrompt = "N";
        });
        for (int month = 1; month <= 12; ++month)
            suitetest::add(GLF, [&] {
                GLF.FiscalPeriod = uint16_t(month);
                GLF.Label = "P" + std::to_string(month);
                GLF.StartDate = rt::DATE(month, 1, 2026);
                // Day 0 of the following month is the last day of this one: for June, DATE(7, 0,
                // 2026) gives 30 June. December relies on month 13 rolling into the next year.
                GLF.EndDate = rt::DATE(month + 1, 0, 2026);
                // Only December is closed, which lets a case have its posting refused by dating an
                // invoice 1 December.
                GLF.Status = month == 12 ? "C" : "O";
            });
        setRight(1);
        ASSERT_EQ(suite::signOnNetUser().code, 0);
        addBatches({{.id = 1, .description = "June"}, {.id = 2, .description = "Rent", .repeating = 1}});
        ASSERT_EQ(APB.OPEN(), 0);
        APB.BatchID = 2;
        ASSERT_EQ(APB.GET(APB.key("KeyBatchID")), 0);
        // These settings make batch 2 move on by one month when it is posted. They are put in a
        // second step, on the row read back by its key.
        APB.FrequencyType = 1;
        APB.Frequency2 = 1;
        ASSERT_EQ(APB.PUT(), 0);
        APB.CLOSE();
        invoice(1, "INV-1", rt::DATE(6, 15, 2026), {"100.00", "20.50"});
        invoice(1, "INV-2", rt::DATE(6, 16, 2026), {"300.00"});
        invoice(2, "RENT", rt::DATE(1, 31, 2026), {"1500.00"});
        database = (dir.path() / rt::kCompanyDatabaseName).string();
    }
    void TearDown() override {
        suite::signOffNetUser();
        // TAGQUE is global, so a tag left by one test would still be there in the next.
        TAGQUE.free();
        BatchTest::TearDown();
    }
    // Puts the row when TST exists and adds it otherwise, so a test can switch the right on and
    // off as often as it likes.
    static void setRight(uint8_t post) {
        ASSERT_EQ(USR.OPEN(), 0);
        USR.CLEAR();
        USR.USERID = "TST";
        const bool exists = USR.GET(USR.key("KEYUSERID")) == 0;
        USR.PostAPInvoices = post;
        ASSERT_EQ(exists ? USR.PUT() : USR.ADD(), 0);
        USR.CLOSE();
    }
    // Adds an invoice whose total is the decimal sum of its lines, so header and lines agree to
    // the cent: 100.00 and 20.50 give 120.50.
    static void invoice(uint16_t batch, const std::string& number, rt::Date date, std::vector<std::string> lines) {
        rt::Decimal total;
        for (const std::string& l : lines) total = total + rt::Decimal::fromText(l);
        const uint32_t id = addInvoice({.batch = batch, .vendor = 12, .number = number, .amount = total.toText(2),
                                        .date = date});
        for (const std::string& l : lines) addLine(id, l);
        // The invoice is read back by its ID to set the payable account, because the row must be
        // whole before PUT writes it again.
        ASSERT_EQ(APIB.OPEN(), 0);
        APIB.InvoiceID = id;
        ASSERT_EQ(APIB.GET(APIB.key("KEYINVOICEID")), 0);
        APIB.APAccount = "2000";
        ASSERT_EQ(APIB.PUT(), 0);
        APIB.CLOSE();
    }
    // The query runs in a process of its own, so it sees only what has been committed to the
    // database, not what this process still holds in a buffer or an open transaction.
    std::string sql(const std::string& query) const {
        vlmtest::ToolRun run = vlmtest::runTool({"sqlite3", database, query});
        EXPECT_EQ(run.status, 0) << run.output;
        return run.output;
    }
    // Each journal with its debits and credits in cents.
    std::string journals() const {
        // Equal sums mean a balanced journal. With no ledger rows GROUP BY returns no row at all,
        // so "nothing posted" reads as an empty text rather than as zeros.
        return sql("SELECT JournalNo, SUM(CASE WHEN DebitCredit = 'D' THEN Amount ELSE 0 END), "
                   "SUM(CASE WHEN DebitCredit = 'C' THEN Amount ELSE 0 END) FROM GLTRANS GROUP BY JournalNo");
    }

    std::string database;
};

TEST_F(BrowsePost, PostsTheHighlightedBatchIntoABalancedJournal) {
    // The posting looks for NetNotify.ini under this path, so it is set before the window runs and
    // put back at the end.
    CONTROLPATH = dir.path().string();
    const std::string alerts = dir.file("NetNotify.ini");
    rt::putIni("Posting Alert", rt::CLIP(COMPANYID().str()), "1", alerts);
    rt::putIni("Other", "Kept", "yes", alerts);
    // Nothing is tagged here: POST takes the highlighted batch. The inspection runs while the
    // window is still open, after the posting has emptied the tags.
    user.window(kBrowse).press("?POST").inspect([](rt::Window& w) {
        EXPECT_EQ(TAGQUE.records(), 0u);
        EXPECT_EQ(w.control("?Browse:2").list().rowCount(), 0);
    }).press("?Close");
    BrowseAPBatch();
    // Both invoices share one journal: 12050 + 30000 = 42050 cents on each side.
    EXPECT_EQ(journals(), "42|42050|42050\n");
    EXPECT_EQ(sql("SELECT InvoiceNo, ApprovedAmount, Posted, FPPosted FROM APINV ORDER BY InvoiceNo"),
              "INV-1|12050|1|6\nINV-2|30000|1|6\n");
    EXPECT_EQ(sql("SELECT COUNT(*) FROM APINVB WHERE BatchNo = '1'"), "0\n");
    // A blank field prints as an empty line, while a missing row would print nothing, so this also
    // shows that the batch record itself remains.
    EXPECT_EQ(sql("SELECT InUseBy FROM APBATCH WHERE BatchID = 1"), "\n");
    EXPECT_FALSE(suite::postingMarked("Accounts Payable Invoices"));
    // The posting alert is cleared; the rest of the file is kept.
    vlmtest::ToolRun ini = vlmtest::runTool(
        {"python3", "-c",
         "import configparser, sys\nc = configparser.ConfigParser()\nc.read(sys.argv[1])\n"
         "print(c['Posting Alert'][sys.argv[2]], c['Other']['Kept'])",
         alerts, rt::CLIP(COMPANYID().str())});
    EXPECT_EQ(ini.output, "0 yes\n");
    CONTROLPATH = "";
}

// A repeating batch keeps its invoice, moved a month on: 31 January to
// 3 March.
TEST_F(BrowsePost, ARepeatingBatchMovesToItsNextPeriod) {
    // Row 2 is tagged before POST, so the tagged batch is posted and batch 1 stays out of the
    // journal.
    user.window(kBrowse).choose("?BatchList", 2).press("?DASTAG").press("?POST").press("?Close");
    BrowseAPBatch();
    EXPECT_EQ(journals(), "42|150000|150000\n");
    EXPECT_EQ(sql("SELECT InvoiceNo FROM APINV"), "RENT\n");
    // One month after 31 January is 31 February, which runs three days past the 28 days of
    // February 2026.
    const int32_t march3 = rt::DATE(3, 3, 2026);
    EXPECT_EQ(sql("SELECT InvoiceNo FROM APINVB WHERE BatchNo = '2'"), "RENT\n");
    ASSERT_EQ(APIB.OPEN(), 0);
    APIB.BatchNo = "2";
    ASSERT_EQ(APIB.GET(APIB.key("KEYBATCHNO")), 0);
    EXPECT_EQ(APIB.InvoiceDate, march3);
    APIB.CLOSE();
}

// Nothing is posted without the right, when the posting is refused (its
// batch stays tagged, the posting mark is taken off), when a duplicate check
// number is not confirmed, or while another user posts. Each case keeps
// what the one before it arranged.
TEST_F(BrowsePost, CasesThatPostNothing) {
    // One refusal: arrange changes the data before the window opens, answers scripts the messages
    // that follow POST, and tagsAfter is the number of tags left. It is 0 only without the right,
    // where the refusal comes before the batch is tagged.
    struct Case {
        const char* name;
        std::function<void()> arrange;
        std::function<void(rt::ScriptedUser&)> answers;
        size_t tagsAfter;
    } cases[] = {
        {"no right", [] { setRight(0); },
         [](rt::ScriptedUser& u) { u.answer(1, "This user is not allowed to post Accounts Payable invoices."); }, 0},
        {"refused by the posting",
         [] { invoice(1, "DEC", rt::DATE(12, 1, 2026), {"5.00"}); },
         [](rt::ScriptedUser& u) { u.answer(1, "in no open fiscal period"); }, 1},
        {"duplicate check not confirmed",
         [] {
             // A payment with check 77 on account 1000 is already on file, so giving a batch
             // invoice the same check and account raises the question.
             suitetest::add(APIP, [] {
                 APIP.CheckNumber = "77";
                 APIP.CheckingAccount = "1000";
             });
             ASSERT_EQ(APIB.OPEN(), 0);
             APIB.BatchNo = "1";
             ASSERT_EQ(APIB.GET(APIB.key("KEYBATCHNO")), 0);
             APIB.PrePaid = 1;
             APIB.CheckNo = "77";
             APIB.CheckingAccount = "1000";
             ASSERT_EQ(APIB.PUT(), 0);
             APIB.CLOSE();
         },
         [](rt::ScriptedUser& u) { u.answer(1, "Confirm Duplicate Check Number"); }, 1},
        {"another posting",
         [] {
             signOnOther("OTH");
             ASSERT_EQ(NET.OPEN(), 0);
             NET.UserID = "OTH";
             NET.CompanyID = COMPANYID().str();
             ASSERT_EQ(NET.GET(NET.key("KEYUSERCOMPANY")), 0);
             // The other user runs a different kind of posting, which blocks this one all the
             // same.
             NET.PostingProcess = "Accounts Payable Checks";
             ASSERT_EQ(NET.PUT(), 0);
             NET.CLOSE();
         },
         [](rt::ScriptedUser& u) {
             // Answer 2 confirms the duplicate check left by the case before, so the posting gets
             // as far as the other user's mark.
             u.answer(2, "Confirm Duplicate Check Number").answer(1, "Another Posting In Process");
         },
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // This user hides the fixture's, so finished() below speaks for the steps of this case
        // alone.
        rt::ScriptedUser user;
        rt::ThreadUserPort port{user};
        // The right is given back before arrange, so only the first case, which removes it, runs
        // without it.
        setRight(1);
        // A fatal assertion inside a lambda only leaves the lambda; this wrapper ends the test as
        // well.
        ASSERT_NO_FATAL_FAILURE(c.arrange());
        user.window(kBrowse).press("?POST");
        c.answers(user);
        user.inspect([&](rt::Window&) {
            EXPECT_EQ(TAGQUE.records(), c.tagsAfter);
            EXPECT_FALSE(suite::postingMarked("Accounts Payable Invoices"));
        }).press("?Close");
        BrowseAPBatch();
        EXPECT_EQ(journals(), "");
        EXPECT_EQ(sql("SELECT COUNT(*) FROM APINV"), "0\n");
        EXPECT_NE(sql("SELECT COUNT(*) FROM APINVB WHERE BatchNo = '1'"), "0\n");
        // A message that never came up would leave its answer unused and show here.
        EXPECT_TRUE(user.finished()) << user.pendingSteps();
    }
}

// A posting killed halfway leaves the batch unposted and no journal.
TEST_F(BrowsePost, AKilledPostingLeavesTheBatchUnposted) {
    // A SQLite connection must not be carried into another process, so the files are closed before
    // the child starts and opens its own.
    vlmtest::closeFileManagers();
    storetest::StoppedChild child([] {
        TAGQUE.free();
        // No window runs in the child, so the tag and the claim that the browse would make are set
        // by hand.
        TAGQUE.TAGQUE = 1;
        TAGQUE.add();
        if (!vlmap::ClaimPosting("Accounts Payable Invoices")) return false;
        auto* posting = new suite::BatchPosting;  // left open: the process is killed
        posting->post(1);
        GLT.OPEN();
        // The child sees its own uncommitted lines, so a true result proves the ledger was already
        // being written when the kill comes.
        return GLT.RECORDS() > 0;
    });
    ASSERT_TRUE(child.done()) << "the child wrote no ledger lines";
    child.kill();
    { suite::Journal journal; }
    EXPECT_EQ(journals(), "");
    EXPECT_EQ(sql("SELECT COUNT(*) FROM APINV"), "0\n");
    // Both June invoices are still in the batch, ready to be posted again.
    EXPECT_EQ(sql("SELECT COUNT(*) FROM APINVB WHERE BatchNo = '1'"), "2\n");
}

}  // namespace
}  // namespace batchtest
