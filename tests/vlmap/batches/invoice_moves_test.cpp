// Moving and copying invoices between batches.

#include "vlmap/batches/invoice_moves.h"

#include <string>
#include <vector>

#include <sqlite3.h>

#include "batch_fixture.h"
#include "runtime/store/database.h"
#include "runtime/store/errors.h"
#include "suite/data/globals.h"
#include "suite/data/invoice_files.h"
#include "suite/data/vendor_files.h"
#include "vlmap/batches/invoice_rows.h"

namespace batchtest {
namespace {

class InvoiceMoves : public BatchTest {
protected:
    static void openFiles() {
        for (rt::FileBase* f : std::initializer_list<rt::FileBase*>{&APIB, &APDB, &APIPB, &APDPB, &NOTE, &IMG})
            ASSERT_EQ(f->OPEN(), 0);
    }
    static void closeFiles() {
        for (rt::FileBase* f : std::initializer_list<rt::FileBase*>{&APIB, &APDB, &APIPB, &APDPB, &NOTE, &IMG})
            f->CLOSE();
    }
    // A prepaid invoice with two lines, their payment shares, a note and an
    // attachment; answers its id.
    uint32_t prepaidInvoice(uint16_t batch) {
        const uint32_t id = addInvoice({.batch = batch, .number = "P-1", .amount = "30.00"});
        const uint32_t l1 = addLine(id, "10.00");
        const uint32_t l2 = addLine(id, "20.00");
        openFiles();
        APIPB.CLEAR();
        APIPB.InvoiceID = id;
        APIPB.CheckNumber = "501";
        EXPECT_EQ(APIPB.ADD(), 0) << rt::ERROR();
        for (uint32_t line : {l1, l2}) {
            APDPB.CLEAR();
            APDPB.DetailID = line;
            APDPB.APIPID = APIPB.RecordID;
            APDPB.CheckNumber = "501";
            EXPECT_EQ(APDPB.ADD(), 0) << rt::ERROR();
        }
        NOTE.CLEAR();
        NOTE.FileName = "APInvB";
        NOTE.EntityID = std::to_string(id);
        NOTE.Note = "call the vendor";
        EXPECT_EQ(NOTE.ADD(), 0) << rt::ERROR();
        closeFiles();
        return id;
    }
};

// The copy has new ids everywhere, each row pointing at the copy's; the
// source keeps its own. A move changes only the batch.
TEST_F(InvoiceMoves, CopyGivesNewIdsAndMoveKeepsThem) {
    const uint32_t source = prepaidInvoice(1);
    const uint32_t other = addInvoice({.batch = 1, .number = "M-1"});
    openFiles();
    vlmap::MoveInvoicesToBatch(vlmap::InvoiceAction::Copy, {source}, 2);
    vlmap::MoveInvoicesToBatch(vlmap::InvoiceAction::Move, {other}, 3);
    closeFiles();
    EXPECT_EQ(invoiceIDs(1), std::vector<uint32_t>{source});
    EXPECT_EQ(invoiceIDs(3), std::vector<uint32_t>{other});
    const std::vector<uint32_t> copies = invoiceIDs(2);
    ASSERT_EQ(copies.size(), 1u);
    const uint32_t copy = copies[0];
    EXPECT_GT(copy, other);

    openFiles();
    for (uint32_t id : {source, copy}) {
        SCOPED_TRACE(id);
        std::vector<uint32_t> lines;
        vlmap::ReadInvoiceRows(APDB, id, [&] { lines.push_back(APDB.DetailID); return true; });
        ASSERT_EQ(lines.size(), 2u);
        uint32_t payment = 0;
        EXPECT_EQ(vlmap::ReadInvoiceRows(APIPB, id, [&] { payment = APIPB.RecordID; return true; }), 1);
        for (uint32_t line : lines)
            EXPECT_EQ(vlmap::ReadLinePayments(APDPB, line, [&] { EXPECT_EQ(APDPB.APIPID, payment); return true; }), 1);
        EXPECT_EQ(vlmap::ReadInvoiceNotes(NOTE, "APInvB", id, [] { return true; }), 1);
        EXPECT_EQ(NOTE.Note, "call the vendor");
    }
    closeFiles();
}

// Invoices that reconcile a purchase order or release retention are not
// copied; the others of the list are.
TEST_F(InvoiceMoves, CopyRefusesOrderAndRetentionInvoices) {
    const uint32_t order = addInvoice({.batch = 1, .number = "PO"});
    const uint32_t retention = addInvoice({.batch = 1, .number = "RET", .type = "R"});
    const uint32_t plain = addInvoice({.batch = 1, .number = "OK"});
    ASSERT_EQ(APIB.OPEN(), 0);
    APIB.InvoiceID = order;
    ASSERT_EQ(APIB.GET(APIB.key("KEYINVOICEID")), 0);
    APIB.POID = 7;
    ASSERT_EQ(APIB.PUT(), 0);
    APIB.CLOSE();
    user.answer(1, "reconciles a Purchase Order").answer(1, "Invoice RET releases retention");
    openFiles();
    vlmap::MoveInvoicesToBatch(vlmap::InvoiceAction::Copy, {order, retention, plain}, 2);
    closeFiles();
    EXPECT_EQ(invoiceIDs(2).size(), 1u);
    EXPECT_EQ(user.messages().at(0).title, "Unable to Copy Invoice");
}

// A line that cannot be added (the database refuses new lines) abandons the
// copy whole: no invoice, payment or note of it stays.
TEST_F(InvoiceMoves, AFailedCopyLeavesNothingOfTheInvoice) {
    const uint32_t source = prepaidInvoice(1);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((dir.path() / rt::kCompanyDatabaseName).c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "CREATE TRIGGER refuse BEFORE INSERT ON APDETB BEGIN SELECT RAISE(ABORT, 'refused'); END",
                           nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
    openFiles();
    user.answer(1, "Inserting APDetB|Invoice P-1 was not copied; nothing of it was written.");
    vlmap::MoveInvoicesToBatch(vlmap::InvoiceAction::Copy, {source}, 2);
    closeFiles();
    EXPECT_TRUE(invoiceIDs(2).empty());
    openFiles();
    EXPECT_EQ(APIPB.RECORDS(), 1);
    EXPECT_EQ(NOTE.RECORDS(), 1);
    EXPECT_EQ(APDB.RECORDS(), 2);
    closeFiles();
}

// Another owner's secured batch takes no invoices; a batch another
// signed-on user has in use takes them only after Proceed.
TEST_F(InvoiceMoves, ATargetMustBeFreeToTakeInvoices) {
    addBatches({{.id = 1, .owner = "OTH", .secure = 1},
                {.id = 2, .owner = "OTH", .inUseBy = "OTH"},
                {.id = 3, .owner = "OTH", .inUseBy = "GON"}});
    signOnOther("OTH");
    user.answer(1, "Unable to Move Invoices").answer(1, "Batch In Use").answer(2, "Batch In Use");
    ASSERT_EQ(APB.OPEN(), 0);
    std::vector<bool> takes;
    for (uint16_t id : {1, 2, 2, 3}) {
        APB.BatchID = id;
        ASSERT_EQ(APB.GET(APB.key("KeyBatchID")), 0);
        takes.push_back(vlmap::BatchTakesInvoices());
    }
    APB.CLOSE();
    EXPECT_EQ(takes, (std::vector<bool>{false, false, true, true}));
}

}  // namespace
}  // namespace batchtest
