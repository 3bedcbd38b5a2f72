// Deleting an invoice or a batch's invoices: the refusals (unit-price
// billing, printed instant check, another owner's secured batch), the
// payroll target's question, and what goes with an invoice: only what it
// reconciled, only the retention it released, its amortization links,
// attachments and notes.

#include "vlmap/batches/import/invoice_deletion.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "batch_io_fixture.h"
#include "suite/data/gl_files.h"
#include "suite/data/payment_files.h"
#include "suite/data/payroll_files.h"
#include "suite/data/po_files.h"
#include "suite/data/system_files.h"
#include "suite/data/vendor_files.h"
#include "suite/standin/rows.h"
#include "support/books_audit.h"
#include "support/held_files.h"
#include "vlmap/invoices/invoice_payment_rows.h"

namespace batchiotest {
namespace {

using vlmap::batchio::BatchDeletion;
using vlmap::batchio::DeleteBatch;
using vlmap::batchio::ConfirmInvoiceDelete;
using vlmap::batchio::DeleteInvoiceWithRows;

rt::Decimal money(const char* text) { return rt::Decimal::fromText(text); }

class Deletion : public BatchIo {
protected:
    void SetUp() override {
        BatchIo::SetUp();
        vlmtest::createFiles({&POD, &PODS, &POR, &GLA, &IMG, &NOTE, &PLOG, &NET, &PRS, &PRED, &ULOG, &CTRL});
    }

    // Reads the batch invoice into the APINVB buffer, files closed again.
    static void highlight(uint32_t id) {
        ASSERT_EQ(APIB.OPEN(), 0);
        APIB.InvoiceID = id;
        ASSERT_EQ(APIB.GET(APIB.key("KEYINVOICEID")), 0);
        APIB.CLOSE();
    }
    // The posting log's rows as "kind|text".
    static std::vector<std::string> postLog() {
        std::vector<std::string> rows;
        EXPECT_EQ(PLOG.OPEN(), 0);
        for (PLOG.SET(); PLOG.NEXT() == 0;) rows.push_back(PLOG.Kind.str() + "|" + PLOG.Text.str());
        PLOG.CLOSE();
        return rows;
    }
    static void highlightBatch(uint16_t batch) {
        APB.BatchID = batch;
        ASSERT_EQ(APB.GET(APB.key("KEYBATCHID")), 0);
    }
};

TEST_F(Deletion, RefusalsAndQuestionsOfASingleInvoice) {
    struct Case {
        const char* name;
        std::function<void()> fill;
        std::string message;  // the first message shown
        int answer;
        bool deleted;
        std::string postLog;  // the posting-log line written, "" none
    };
    const std::vector<Case> cases = {
        {"billing", [] { APIB.UPBInvoiceID = 9; },
         "This is a Subcontract Invoice which was created |by an A/R Unit Price Billing.", 1, false, ""},
        {"instant check", [] {
             APIB.PrePaid = 1;
             APIB.CheckPrintCount = 1;
             APIB.CheckNo = "5001";
             APIB.PaidDate = rt::DATE(3, 9, 2026);
             APIB.CheckingAccount = "1000";
             APIB.ApprovedAmount = money("1234.50");
         },
         "An 'Instant Check' has been printed for this invoice.", 1, true,
         "D|AP Invoice With Printed Instant Check Deleted Without Posting! Amt: $1,234.50  Payee: (12)Acme Supply  "
         "Check#: 5001  Date:   3/9/26  Account: 1000"},
        {"instant check kept", [] {
             APIB.PrePaid = 1;
             APIB.CheckPrintCount = 1;
         },
         "An 'Instant Check' has been printed for this invoice.", 2, false, ""},
        {"card", [] {
             APIB.PrePaid = 2;
             APIB.CheckPrintCount = 1;
         },
         "Are you sure you wish to delete the highlighted record?", 1, true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!APIB.isOpen()) {
            ASSERT_EQ(APIB.OPEN(), 0);
        }
        const uint32_t id = addInvoice(1, c.fill);
        closeFiles();
        highlight(id);
        const std::vector<std::string> before = postLog();
        user.answer(c.answer, c.message);
        EXPECT_EQ(ConfirmInvoiceDelete(), c.deleted);
        EXPECT_EQ(postLog(), before);  // the form's question is yet to come
        if (c.deleted) {
            EXPECT_TRUE(DeleteInvoiceWithRows());
        }
        EXPECT_EQ(APIB.InvoiceID, id);  // the browse's list goes on from the highlighted invoice
        std::vector<std::string> logged = postLog();
        logged.erase(logged.begin(), logged.begin() + std::ptrdiff_t(before.size()));
        EXPECT_EQ(logged, c.postLog.empty() ? std::vector<std::string>{} : std::vector{c.postLog});
        ASSERT_EQ(APIB.OPEN(), 0);
        const std::vector<APINVBRecord> left = invoicesOf(1);
        APIB.CLOSE();
        EXPECT_EQ(std::ranges::count(left, id, &APINVBRecord::InvoiceID), c.deleted ? 0 : 1);
    }
}

// The deletion holds the invoice files while it removes: when another user
// holds them, the user is told and nothing of the invoice goes.
TEST_F(Deletion, AnInvoiceWhoseFilesAreHeldStaysWhole) {
    const uint32_t id = addInvoice(1, [] {});
    addLine(id, [] { APDB.Amount = money("5.00"); });
    closeFiles();
    highlight(id);
    {
        const vlmtest::HeldFiles held(dir.path(), [] { return std::vector<rt::FileBase*>{&APIB, &APDB}; });
        user.answer(1, "The invoice files are in use by another user.  Nothing was deleted; please try again.");
        EXPECT_FALSE(DeleteInvoiceWithRows());
    }
    ASSERT_EQ(APIB.OPEN(), 0);
    ASSERT_EQ(APDB.OPEN(), 0);
    const std::vector<APINVBRecord> left = invoicesOf(1);
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].InvoiceID, id);
    EXPECT_EQ(linesOf(id).size(), 1u);
}

TEST_F(Deletion, AnInvoiceTakesBackOnlyWhatItDid) {
    // Invoice A reconciled PO line 71 (and a locked row on line 73); invoice
    // B reconciled line 72 of the same order.
    const uint32_t a = addInvoice(1, [] {
        APIB.InvoiceNo = "A";
        APIB.POID = 9;
    });
    const uint32_t b = addInvoice(1, [] { APIB.POID = 9; });
    for (uint32_t line : {71u, 72u, 73u}) {
        suitetest::add(POD, [&] {
            POD.POID = 9;
            POD.DetailID = line;
            POD.QtyThisInvoice = 2;
            POD.TotalThisInvoice = 20;
        });
        suitetest::add(PODS, [&] { PODS.DetailID = line; });
    }
    auto reconcile = [](uint32_t record, uint32_t line, uint32_t invoice, uint8_t locked) {
        suitetest::add(POR, [&] {
            POR.RecordID = record;
            POR.DetailID = line;
            POR.InvoiceID = invoice;
            POR.Type = "I";
            POR.Locked = locked;
        });
    };
    reconcile(1, 71, a, 0);
    reconcile(2, 72, b, 0);
    reconcile(3, 73, a, 1);
    // A retention invoice released 40.00 from posted invoice 500; invoice 501
    // of the same job and cost code still has its own retention to post.
    const uint32_t r = addInvoice(1, [] {
        APIB.Type = "R";
        APIB.JobID = "J1";
        APIB.CostCode = "100M";
    });
    addLine(r, [] {
        APDB.RecInvID = 500;
        APDB.AmtRec = money("40.00");
    });
    for (uint32_t posted : {500u, 501u}) {
        API.CLEAR();
        API.InvoiceID = posted;
        API.JobID = "J1";
        API.CostCode = "100M";
        API.RetentionToBePosted = money("100.00");
        API.PayStatusFlag = "U";
        ASSERT_EQ(API.ADD(), 0);
    }
    suitetest::add(GLA, [&] { GLA.APInvoiceID = a; GLA.APLinked = 1; });
    suitetest::add(GLA, [&] { GLA.APInvoiceID = a; GLA.APLinked = 1; GLA.Processed = 1; });
    suitetest::add(IMG, [&] { IMG.Type = "APInvB"; IMG.NumericID = a; });
    suitetest::add(IMG, [&] { IMG.Type = "APInvB"; IMG.NumericID = b; });
    suitetest::add(NOTE, [&] { NOTE.FileName = "APInvB"; NOTE.EntityID = std::to_string(a); });
    closeFiles();

    for (uint32_t deleted : {a, r}) {
        highlight(deleted);
        user.answer(1, "Are you sure you wish to delete the highlighted record?");
        ASSERT_TRUE(ConfirmInvoiceDelete());
        ASSERT_TRUE(DeleteInvoiceWithRows());
    }

    ASSERT_EQ(POD.OPEN(), 0);
    for (auto [line, cleared] : {std::pair{71u, true}, {72u, false}, {73u, false}}) {
        POD.DetailID = line;
        ASSERT_EQ(POD.GET(POD.key("KEYDETAILID")), 0);
        EXPECT_EQ(POD.QtyThisInvoice.value().isZero(), cleared) << line;
        EXPECT_EQ(POD.TotalThisInvoice.value().isZero(), cleared) << line;
    }
    POD.CLOSE();
    std::vector<uint32_t> serials, receipts;
    ASSERT_EQ(PODS.OPEN(), 0);
    for (PODS.SET(); PODS.NEXT() == 0;) serials.push_back(PODS.DetailID);
    PODS.CLOSE();
    ASSERT_EQ(POR.OPEN(), 0);
    for (POR.SET(); POR.NEXT() == 0;) receipts.push_back(POR.RecordID);
    POR.CLOSE();
    EXPECT_EQ(serials, (std::vector<uint32_t>{72, 73}));
    EXPECT_EQ(receipts, (std::vector<uint32_t>{2, 3}));

    ASSERT_EQ(API.OPEN(), 0);
    API.InvoiceID = 500;
    ASSERT_EQ(API.GET(API.key("KEYINVOICEID")), 0);
    EXPECT_EQ(API.RetentionToBePosted.value(), money("60.00"));
    EXPECT_EQ(API.PayStatusFlag, "U");
    API.InvoiceID = 501;
    ASSERT_EQ(API.GET(API.key("KEYINVOICEID")), 0);
    EXPECT_EQ(API.RetentionToBePosted.value(), money("100.00"));
    API.CLOSE();

    std::vector<std::string> amortization;
    ASSERT_EQ(GLA.OPEN(), 0);
    for (GLA.SET(); GLA.NEXT() == 0;)
        amortization.push_back(std::to_string(GLA.APInvoiceID) + "/" + std::to_string(GLA.APLinked));
    GLA.CLOSE();
    EXPECT_EQ(amortization, (std::vector<std::string>{"0/0", std::to_string(a) + "/1"}));
    EXPECT_EQ(suitetest::rows(IMG), 1);
    EXPECT_EQ(suitetest::rows(NOTE), 0);
}

TEST_F(Deletion, BatchRefusalsAndChoices) {
    struct Case {
        const char* name;
        uint16_t batch;
        std::function<void()> setUp;
        std::pair<int, std::string> answer;
        BatchDeletion choice;
        std::size_t invoicesLeft;
    };
    const std::vector<Case> cases = {
        {"another owner's secured batch", 1, [] {
             APB.Secure = 1;
             APB.UserID = "ZZZ";
             ASSERT_EQ(APB.PUT(), 0);
             addInvoice(1, [] {});
         },
         {1, "This batch can only be deleted by user ZZZ."}, BatchDeletion::Nothing, 1},
        {"billing, then a printed check: the last names the refusal", 2, [] {
             addInvoice(2, [] { APIB.UPBInvoiceID = 4; });
             addInvoice(2, [] {
                 APIB.PrePaid = 1;
                 APIB.CheckPrintCount = 2;
             });
         },
         {1, "This batch contains at least one invoice for which an |'Instant Check' has been printed."},
         BatchDeletion::Nothing, 2},
        {"payroll target", 3, [] {
             addInvoice(3, [] {});
             suitetest::add(PRS, [] { PRS.APBatch3 = 3; });
         },
         {1, "You |cannot delete the batch itself since it |has been selected as a target"},
         BatchDeletion::InvoicesOnly, 0},
        {"payroll deduction without an id is no target", 4, [] {
             addInvoice(4, [] {});
             suitetest::add(PRED, [] { PRED.APBatch = 4; });
         },
         {2, "Do you wish to delete just the invoices, or |both the invoices and the batch?"},
         BatchDeletion::InvoicesAndBatch, 0},
        {"cancelled", 5, [] { addInvoice(5, [] {}); }, {3, "Do you wish to delete just the invoices"},
         BatchDeletion::Nothing, 1},
    };
    for (uint16_t batch : {3, 4, 5}) {
        APB.CLEAR();
        APB.BatchID = batch;
        ASSERT_EQ(APB.ADD(), 0);
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        highlightBatch(c.batch);
        c.setUp();
        highlightBatch(c.batch);
        closeFiles();
        user.answer(c.answer.first, c.answer.second);
        EXPECT_EQ(DeleteBatch(), c.choice);
        ASSERT_EQ(APB.OPEN(), 0);
        ASSERT_EQ(APIB.OPEN(), 0);
        EXPECT_EQ(invoicesOf(c.batch).size(), c.invoicesLeft);
    }
}

// A batch's prepaid invoice goes with its payment row and its lines' shares
// of it: nothing of it is left behind.
TEST_F(Deletion, ABatchsInvoicesGoWithTheirPaymentRowsAndShares) {
    APB.CLEAR();
    APB.BatchID = 6;
    ASSERT_EQ(APB.ADD(), 0);
    const uint32_t id = addInvoice(6, [] {
        APIB.ApprovedAmount = money("300.00");
        APIB.PrePaid = 1;
        APIB.CheckNo = "5002";
        APIB.CheckingAccount = "1000";
        APIB.PaidDate = rt::DATE(3, 9, 2026);
    });
    for (const char* amount : {"100.00", "200.00"})
        addLine(id, [&] {
            APDB.Amount = money(amount);
            APDB.TotalAmount = money(amount);
        });
    APIB.InvoiceID = id;
    ASSERT_EQ(APIB.GET(APIB.key("KEYINVOICEID")), 0);
    vlmap::RebuildInvoicePaymentRows(APIB);  // as the form's save writes them
    ASSERT_EQ(APIB.PUT(), 0);
    EXPECT_EQ(suitetest::rows(APDPB), 2);
    highlightBatch(6);
    closeFiles();
    user.answer(1, "Do you wish to delete just the invoices, or |both the invoices and the batch?");
    EXPECT_EQ(DeleteBatch(), BatchDeletion::InvoicesOnly);
    for (rt::FileBase* file : std::initializer_list<rt::FileBase*>{&APIPB, &APDPB})
        EXPECT_EQ(suitetest::rows(*file), 0) << file->name();
    ASSERT_EQ(APIB.OPEN(), 0);
    ASSERT_EQ(APDB.OPEN(), 0);
    EXPECT_TRUE(invoicesOf(6).empty());
    EXPECT_TRUE(linesOf(id).empty());
    EXPECT_EQ(vlmtest::auditBooks((dir.path() / "company.db").string()), "");
}

}  // namespace
}  // namespace batchiotest
