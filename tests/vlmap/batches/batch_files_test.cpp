// The batch files' backup and repair.

#include "vlmap/batches/batch_files.h"

#include <future>
#include <string>
#include <thread>
#include <vector>

#include "batch_fixture.h"
#include "runtime/store/database.h"
#include "runtime/store/errors.h"
#include "runtime/store/transaction.h"
#include "suite/data/globals.h"
#include "suite/data/invoice_files.h"
#include "vlmap/batches/batch_number.h"

namespace batchtest {
namespace {

class BatchFiles : public BatchTest {
protected:
    // An invoice stored under `id` (0 included: ADD numbers a record left 0,
    // so the number is put back afterwards).
    static void storeInvoice(uint32_t id, uint32_t vendor, uint16_t batch = 1) {
        ASSERT_EQ(APIB.OPEN(), 0);
        APIB.CLEAR();
        APIB.InvoiceID = id;
        APIB.VendorID = vendor;
        APIB.BatchNo = vlmap::BatchNoText(batch);
        APIB.InvoiceNo = "INV" + std::to_string(id) + "-" + std::to_string(vendor);
        ASSERT_EQ(APIB.ADD(), 0) << rt::ERROR();
        if (id == 0) {
            APIB.InvoiceID = 0;
            ASSERT_EQ(APIB.PUT(), 0) << rt::ERROR();
        }
        APIB.CLOSE();
    }
    static void storeLine(uint32_t invoiceID) {
        ASSERT_EQ(APDB.OPEN(), 0);
        APDB.CLEAR();
        APDB.InvoiceID = invoiceID;
        ASSERT_EQ(APDB.ADD(), 0) << rt::ERROR();
        APDB.CLOSE();
    }
    // The invoices as "id/vendor/batch/type" and the lines' invoice ids, in file order.
    static std::vector<std::string> invoices(const char* table = "APINVB") {
        std::vector<std::string> rows;
        rt::File<APINVBRecord> probe(APINVBDeclaration(), "APINVBPROBE", "PRB");
        probe.setTable(table);
        if (probe.OPEN() != 0) return {"(no file)"};
        probe.SET();
        while (probe.NEXT() == 0)
            rows.push_back(std::to_string(probe.InvoiceID) + "/" + std::to_string(probe.VendorID) + "/" +
                           probe.BatchNo.str() + "/" + probe.Type.str());
        probe.CLOSE();
        return rows;
    }
    static std::vector<uint32_t> lines(const char* table = "APDETB") {
        std::vector<uint32_t> rows;
        rt::File<APDETBRecord> probe(APDETBDeclaration(), "APDETBPROBE", "PRB");
        probe.setTable(table);
        if (probe.OPEN() != 0) return {9999};
        probe.SET();
        while (probe.NEXT() == 0) rows.push_back(probe.InvoiceID);
        probe.CLOSE();
        return rows;
    }
    static void repair() {
        ASSERT_EQ(APIB.OPEN(), 0);
        ASSERT_EQ(APDB.OPEN(), 0);
        ASSERT_EQ(APB.OPEN(), 0);
        vlmap::BatchFileRepair();
        APB.CLOSE();
        APDB.CLOSE();
        APIB.CLOSE();
    }
};

struct StoredInvoice { uint32_t id; uint32_t vendor; };

// Placeholders are dated today: the case's texts leave the date out. The
// invoice key is unique, so at most one invoice is ever numbered 0.
TEST_F(BatchFiles, RepairCases) {
    struct Case {
        const char* name;
        std::vector<StoredInvoice> stored;
        std::vector<uint32_t> lineInvoices;
        bool withBatch;
        std::vector<std::string> invoicesAfter;
        std::vector<uint32_t> linesAfter;
    } cases[] = {
        {"nothing wrong", {{5, 1}}, {5, 5}, true, {"5/1/1/"}, {5, 5}},
        {"two lines of one missing invoice: one placeholder", {{5, 1}}, {7, 7}, true,
         {"5/1/1/", "7/0/3/T"}, {7, 7}},
        {"one missing, one numbered 0: it takes the number", {{0, 4}}, {8, 8}, true, {"8/4/1/"}, {8, 8}},
        {"two missing, one numbered 0: it goes, two placeholders", {{0, 4}}, {8, 9}, true,
         {"8/0/3/T", "9/0/3/T"}, {8, 9}},
        {"numbered 0 without a vendor goes and does not count", {{0, 0}}, {8}, true, {"8/0/3/T"}, {8}},
        {"a line numbered 0 always goes", {{0, 4}}, {0, 0}, true, {}, {}},
        {"an invoice without a vendor goes with its lines", {{5, 0}, {6, 1}}, {5, 6, 5}, true, {"6/1/1/"}, {6}},
        {"no batch at all: the placeholder's batch is 0", {}, {7}, false, {"7/0/0/T"}, {7}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(vlmtest::createFiles({&APIB, &APDB, &APB}));
        for (rt::FileBase* f : std::initializer_list<rt::FileBase*>{&APIB, &APDB, &APB}) {
            ASSERT_EQ(f->OPEN(), 0);
            f->EMPTY();
            f->CLOSE();
        }
        if (c.withBatch) addBatches({{.id = 3, .sortID = 9}, {.id = 1, .sortID = 1}});  // file order: 3 first
        for (const StoredInvoice& i : c.stored) storeInvoice(i.id, i.vendor);
        for (uint32_t id : c.lineInvoices) storeLine(id);
        repair();
        std::vector<std::string> after = invoices();
        for (std::string& row : after)
            if (row.ends_with("/T")) row = row.substr(0, row.rfind('/') + 1) + "T";
        EXPECT_EQ(after, c.invoicesAfter);
        EXPECT_EQ(lines(), c.linesAfter);
    }
}

// Another user's work in progress survives: lines saved under a number the
// other user holds reserved (the invoice not saved yet), and a vendorless
// invoice of a batch another signed-on user has in use.
TEST_F(BatchFiles, RepairLeavesOtherUsersWorkAlone) {
    addBatches({{.id = 1}, {.id = 2, .inUseBy = "OTH"}, {.id = 3, .inUseBy = "GON"}});
    signOnOther("OTH");
    storeInvoice(5, 0, 2);  // in OTH's batch: kept
    storeInvoice(6, 0, 3);  // GON is not signed on: removed
    storeLine(5);

    std::promise<uint32_t> drawn;
    std::promise<void> checked;
    const std::string folder = DATAPATH().str();
    std::thread other([&] {
        rt::setDataFolder(folder);
        APIB.OPEN();
        APIB.CLEAR();
        APIB.primeAutoNumber();
        drawn.set_value(APIB.InvoiceID);
        checked.get_future().wait();
        APIB.releaseAutoNumber();
        APIB.CLOSE();
    });
    const uint32_t reserved = drawn.get_future().get();
    storeLine(reserved);
    repair();
    checked.set_value();
    other.join();
    EXPECT_EQ(invoices(), (std::vector<std::string>{"5/0/2/"}));
    EXPECT_EQ(lines(), (std::vector<uint32_t>{5, reserved}));
}

TEST_F(BatchFiles, BackupCopiesBothFilesAndKeepsTheOldOnesWhenACopyFails) {
    storeInvoice(5, 1);
    storeLine(5);
    ASSERT_EQ(APIB.OPEN(), 0);
    ASSERT_EQ(APDB.OPEN(), 0);
    vlmap::BatchFileBackup();
    EXPECT_EQ(invoices("APInvBBak"), (std::vector<std::string>{"5/1/1/"}));
    EXPECT_EQ(lines("APDetBBak"), (std::vector<uint32_t>{5}));

    // Another user holds the line backup in a transaction: the line copy
    // fails, and the invoice backup stays as it was, with the lines' one.
    APIB.CLOSE();
    APDB.CLOSE();
    storeInvoice(6, 1);
    storeLine(6);
    std::promise<void> holding, done;
    const std::string folder = DATAPATH().str();
    std::thread other([&] {
        rt::setDataFolder(folder);
        rt::File<APDETBRecord> backup(APDETBDeclaration(), "APDETBBACKUP", "BAK");
        backup.setTable("APDetBBak");
        backup.OPEN();
        rt::LOGOUT(1, {backup});
        holding.set_value();
        done.get_future().wait();
        rt::ROLLBACK();
        backup.CLOSE();
    });
    holding.get_future().wait();
    ASSERT_EQ(APIB.OPEN(), 0);
    ASSERT_EQ(APDB.OPEN(), 0);
    vlmap::BatchFileBackup();
    APDB.CLOSE();
    APIB.CLOSE();
    done.set_value();
    other.join();
    EXPECT_EQ(invoices("APInvBBak"), (std::vector<std::string>{"5/1/1/"}));
    EXPECT_EQ(lines("APDetBBak"), (std::vector<uint32_t>{5}));

    ASSERT_EQ(APIB.OPEN(), 0);
    ASSERT_EQ(APDB.OPEN(), 0);
    vlmap::BatchFileBackup();
    APDB.CLOSE();
    APIB.CLOSE();
    EXPECT_EQ(invoices("APInvBBak"), (std::vector<std::string>{"5/1/1/", "6/1/1/"}));
    EXPECT_EQ(lines("APDetBBak"), (std::vector<uint32_t>{5, 6}));
}

}  // namespace
}  // namespace batchtest
