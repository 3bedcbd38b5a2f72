// The check voids browse: voids recorded through it, a check awaiting its
// void not offered again, and the posting launch: the batch asked for only
// when a void wants copies, another posting of the company, the right to
// post, and a refused launch or posting that leaves everything as it was.

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "runtime/date.h"
#include "runtime/text.h"
#include "runtime/window/window.h"
#include "suite/data/globals.h"
#include "suite/data/call_log.h"
#include "suite/data/net_users.h"
#include "suite/misc/check_books.h"
#include "void_fixture.h"
#include "vlmap/voids/browse_ap_void.h"

namespace voidtest {
namespace {

constexpr const char* kBrowse = "Automatic Check Voiding";
constexpr const char* kPosting = "Accounts Payable Invoice Voids";

class CheckVoidBrowse : public VoidTest {
protected:
    void SetUp() override {
        VoidTest::SetUp();
        postedChecks();
        DECIMALVARIABLE = rt::Decimal(7);
    }
    // What a posting writes and what the launch keeps.
    std::string books() {
        return sql("SELECT RecordID, Posted, VoidMethod FROM APVOID ORDER BY RecordID") +
               sql("SELECT COUNT(*), SUM(AmountPaid) FROM APINVPMT") + sql("SELECT COUNT(*) FROM GLTRANS") +
               sql("SELECT COUNT(*) FROM APINVB");
    }
};

// Two card payments of one account voided one by one: the second form no
// longer offers the first; another company's posting does not block; with
// only 'V' and 'R' voids no batch is asked for and none is passed.
TEST_F(CheckVoidBrowse, TwoCardPaymentsAreVoidedOneByOneAndPosted) {
    otherUser("OTH", "CO9", "Accounts Payable Checks");
    user.window(kBrowse)
        .press("?Insert")
        .window("Adding a Voided Check")
        .type("?APVD:VendorID", "12")
        .choose("?AVQCHECKNO", 3)
        .choose("?APVD:VoidMethod", 2)
        .press("?OK")
        .press("?Insert")
        .window("Adding a Voided Check")
        .type("?APVD:VendorID", "12")
        .inspect([](rt::Window& w) {
            const rt::ListBox& checks = w.control("?AVQCHECKNO").list();
            ASSERT_EQ(checks.rowCount(), 2);
            EXPECT_EQ(rt::CLIP(rt::LEFT(checks.cell(2, 3), 20)), "40.00");
        })
        .choose("?AVQCHECKNO", 2)
        .choose("?APVD:VoidMethod", 2)
        .press("?OK")
        .inspect([](rt::Window& w) { EXPECT_EQ(w.control("?Browse:1").list().rowCount(), 2); })
        .press("?POST")
        .inspect([](rt::Window& w) { EXPECT_EQ(w.control("?Browse:1").list().rowCount(), 0); })
        .press("?Close");
    BrowseAPVoid();
    EXPECT_EQ(DECIMALVARIABLE.value().toText(2), "0.00");
    EXPECT_EQ(sql("SELECT InvoiceID, SUM(AmountPaid) FROM APINVPMT WHERE InvoiceID IN (5, 6) GROUP BY InvoiceID"),
              "5|0\n6|0\n");
    EXPECT_EQ(sql("SELECT InvoiceID, PayStatusFlag, Payments FROM APINV WHERE InvoiceID IN (5, 6)"),
              "5|O|0\n6|O|0\n");
    EXPECT_EQ(sql("SELECT COUNT(*) FROM APVOID WHERE Posted = 1"), "2\n");
    EXPECT_FALSE(suite::postingMarked(kPosting));
}

// A void that places copies in a batch asks for the batch (the first one
// of the file), posts into it and shows the batch browse.
TEST_F(CheckVoidBrowse, AVoidWithCopiesAsksForTheBatchAndShowsTheBatches) {
    addBatch(3, "Voided");
    addBatch(2, "June");
    addVoid({.method = "B"});
    addVoid({.vendor = 14, .check = "502", .method = "V", .net = "100.00"});
    user.window(kBrowse)
        .press("?POST")
        .window("Supply Batch Number")
        .inspect([](rt::Window& w) {
            EXPECT_EQ(rt::CLIP(rt::LEFT(w.control("?APBATCHID").text, 10)), "3");
            EXPECT_EQ(rt::CLIP(w.control("?APB:DESCRIPTION").text), "Voided");
        })
        .press("?OK")
        .window("Accounts Payable Invoices")
        .press("?Close")
        .press("?Close");
    BrowseAPVoid();
    EXPECT_EQ(DECIMALVARIABLE.value().toText(2), "3.00");
    EXPECT_EQ(sql("SELECT BatchNo, InvoiceNo FROM APINVB ORDER BY InvoiceNo"), "3|INV1\n3|INV2\n");
    EXPECT_EQ(sql("SELECT InvoiceID, SUM(AmountPaid + RetentionPaid) FROM APINVPMT WHERE InvoiceID IN (1, 2, 3) "
                  "GROUP BY InvoiceID"),
              "1|0\n2|0\n3|0\n");
}

// A stored void opens on its own check, which stays offered while it is
// changed; the vendor and the check are fixed. Delete asks and deletes.
TEST_F(CheckVoidBrowse, AVoidIsChangedAndDeletedFromTheBrowse) {
    addVoid({});
    addVoid({.vendor = 14, .check = "502", .net = "100.00"});
    user.window(kBrowse)
        .press("?Change")
        .window("Changing a Voided Check")
        .inspect([](rt::Window& w) {
            const rt::ListBox& checks = w.control("?AVQCHECKNO").list();
            ASSERT_EQ(checks.rowCount(), 3);
            EXPECT_EQ(checks.selected, 1);
            EXPECT_EQ(rt::CLIP(checks.cell(1, 1)), "501");
            EXPECT_TRUE(w.control("?APVD:VendorID").disabled);
            EXPECT_TRUE(w.control("?AVQCHECKNO").disabled);
            EXPECT_EQ(w.control("?LIST3").list().rowCount(), 2);
            EXPECT_EQ(w.control("?VOIDINVOICEPROMPT").text, "Void Both Check and Invoices");
        })
        .type("?APVD:VoidReason", "Stale")
        .press("?OK")
        .click("?Browse:1", {.row = 2})
        .press("?Delete")
        .answer(1)
        .press("?Close");
    BrowseAPVoid();
    EXPECT_EQ(sql("SELECT CheckNumber, VoidReason, NetAmount FROM APVOID"), "501|Stale|148000\n");
}

// Send To is offered only while voids wait and writes them under the
// browse's header; the training button plays the check voiding video; the
// backup copies the company's database before the list is read again, so a
// void recorded meanwhile at another desk shows.
TEST_F(CheckVoidBrowse, SendToTrainingAndTheBackupBeforePosting) {
    user.window(kBrowse)
        .inspect([](rt::Window& w) { EXPECT_TRUE(w.control("?SENDTO").disabled); })
        .press("?Close");
    BrowseAPVoid();
    addVoid({});
    rt::setClock([] { return rt::ClockReading{checkbooks::June30, rt::TIME(9, 15, 0)}; });
    struct ClockBack {
        ~ClockBack() { rt::setClock({}); }
    } clockBack;
    const std::string sent = (dir.path() / "voids.txt").string();
    user.window(kBrowse)
        .inspect([](rt::Window& w) { EXPECT_FALSE(w.control("?SENDTO").disabled); })
        .press("?SENDTO")
        .answerFile(sent)
        .press("?TRAINING")
        .inspect([this](rt::Window&) {
            sql("INSERT INTO APVOID (RecordID, VendorID, CheckNumber, NetAmount, VoidMethod) "
                "VALUES (90, 14, '502', 10000, 'V')");
        })
        .press("?BACKUP")
        .inspect([](rt::Window& w) { EXPECT_EQ(w.control("?Browse:1").list().rowCount(), 2); })
        .press("?Close");
    BrowseAPVoid();
    EXPECT_EQ(suite::lastCall("PLAYTRAINING").input("topic"), "APCkVoid");
    const std::string backup = (dir.path() / "PrePost-20260630-091500.db").string();
    EXPECT_EQ(suite::lastCall("PREPOSTBACKUP").input("backup"), backup);
    EXPECT_EQ(checkbooks::sql(backup, "SELECT VendorID, CheckNumber FROM APVOID ORDER BY RecordID"),
              "12|501\n14|502\n");
    std::ifstream in(sent);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), "Unposted AP Check Voids\r\n501\t12\tAcme Supply\t1,480.00\r\n");
}

// Every refusal ends the launch with its message, writes nothing and
// leaves the user's posting mark blank.
TEST_F(CheckVoidBrowse, ARefusedLaunchOrPostingWritesNothing) {
    struct Case {
        const char* what;
        std::function<void()> arrange;
        std::string message;
        std::function<void()> undo;
    };
    const std::string company = COMPANYID().str();
    const Case cases[] = {
        {"no right", [] { setRight(0); }, "This user is not allowed to post Accounts Payable Invoices.",
         [] { setRight(1); }},
        {"another posting", [&] { otherUser("OTH", company, "Accounts Payable Checks"); },
         "Right now Olive t. is posting Accounts Payable Checks.  You may post when their posting process is "
         "complete.",
         [this] { sql("UPDATE NETUSER SET PostingProcess = '' WHERE UserID = 'OTH'"); }},
        {"a company id no settings file holds", [] { COMPANYID = "A=B"; },
         "Cannot write the key 'A=B' of the section 'Posting Alert'", [&] { COMPANYID = company; }},
        {"copies without a batch", [] { addVoid({.vendor = 14, .check = "502", .method = "B", .net = "100.00"}); },
         "A check to be voided places unposted copies of its invoices in a batch, but there is no invoice "
         "batch.|Add an invoice batch, then post the voids again.",
         [this] { sql("DELETE FROM APVOID WHERE CheckNumber = '502'"); }},
        {"the user's own mark that cannot be written", [] { suite::signOffNetUser(); },
         "Record Not Found Getting NetUser", [] { suite::signOnNetUser(); }},
        {"the check recorded twice", [] { addVoid({}); },
         "The posting was not done: check 501 of vendor 12: two voids name it.", [] {}},
    };
    addVoid({});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.arrange();
        const std::string before = books();
        const int rows = std::stoi(sql("SELECT COUNT(*) FROM APVOID"));
        user.window(kBrowse).press("?POST").answer(1, c.message).inspect([&](rt::Window& w) {
            EXPECT_EQ(w.control("?Browse:1").list().rowCount(), rows);
        }).press("?Close");
        BrowseAPVoid();
        const std::string after = books();
        c.undo();
        EXPECT_EQ(after, before);
        EXPECT_FALSE(suite::postingMarked(kPosting));
    }
}

}  // namespace
}  // namespace voidtest
