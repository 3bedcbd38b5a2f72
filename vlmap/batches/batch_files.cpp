#include "vlmap/batches/batch_files.h"

#include <cstdint>
#include <set>
#include <string>
#include <unordered_set>
#include <vector>

#include "runtime/date.h"
#include "runtime/store/errors.h"
#include "runtime/store/transaction.h"
#include "runtime/store/view.h"
#include "runtime/text.h"
#include "runtime/window/user_port.h"
#include "suite/data/invoice_files.h"
#include "vlmap/batches/batch_in_use.h"
#include "vlmap/batches/batch_number.h"
#include "vlmap/frame/row_reads.h"

namespace vlmap {

namespace {

// The backup tables' names.
constexpr const char* kInvoiceBackup = "APInvBBak";
constexpr const char* kLineBackup = "APDetBBak";

// The batches another signed-on user has in use, by their APIB:BatchNo text.
std::set<std::string> batchesHeldByOthers() {
    std::set<std::string> held;
    rt::File<APBATCHRecord> batches(APBATCHDeclaration(), "APBATCHREPAIR", "APBR");
    if (batches.OPEN() != 0) return held;
    batches.SET();
    while (RowRead(batches.NEXT()))
        if (OtherUserSignedOn(batches.InUseBy.str())) held.insert(BatchNoText(batches.BatchID));
    batches.CLOSE();
    return held;
}

// Another user is entering this invoice: its number is drawn and not saved.
bool reservedByOther(uint32_t id) { return id != 0 && APIB.numberReserved(id); }

void deleteLines(uint32_t invoiceID) {
    const rt::KeyRef key = APDB.key("KEYINVOICEID");
    for (;;) {
        APDB.CLEAR();
        APDB.InvoiceID = invoiceID;
        if (APDB.GET(key) != 0) break;
        if (APDB.DELETE() != 0) {
            rt::MESSAGE(rt::CLIP(rt::ERROR()) + " Deleting APDetB");
            break;
        }
    }
}

bool invoiceExists(uint32_t id) {
    APIB.CLEAR();
    APIB.InvoiceID = id;
    return APIB.GET(APIB.key("KEYINVOICEID")) == 0;
}

// First pass: lines numbered 0 go; the invoice ids of lines without an
// invoice, each once, in the order first met. Both files are read once, in
// one pass each and only for the ids, rather than looked up line by line.
std::vector<uint32_t> orphanLines() {
    std::vector<uint32_t> orphans;
    std::vector<uint32_t> zeroLines;
    std::unordered_set<uint32_t> invoices;
    {
        rt::View ids(APIB);
        ids.project({"APIB:InvoiceID"});
        RequireRead(ids.OPEN());
        while (RowRead(ids.NEXT())) invoices.insert(APIB.InvoiceID);
    }
    {
        rt::View lines(APDB);
        lines.project({"APDB:InvoiceID", "APDB:DetailID"});
        RequireRead(lines.OPEN());
        while (RowRead(lines.NEXT())) {
            const uint32_t id = APDB.InvoiceID;
            if (id == 0) {
                zeroLines.push_back(APDB.DetailID);
                continue;
            }
            if (!invoices.insert(id).second) continue;
            if (!invoiceExists(id) && !reservedByOther(id)) orphans.push_back(id);
        }
    }
    for (uint32_t detail : zeroLines) {
        APDB.CLEAR();
        APDB.DetailID = detail;
        if (APDB.GET(APDB.key("KEYDETAILID")) == 0) APDB.DELETE();
    }
    return orphans;
}

// The batch number of the first batch in the file, as text ("0" with none).
std::string firstBatchNo() {
    rt::File<APBATCHRecord> batches(APBATCHDeclaration(), "APBATCHREPAIR", "APBR");
    uint16_t first = 0;
    if (batches.OPEN() == 0) {
        batches.SET();
        if (batches.NEXT() == 0) first = batches.BatchID;
        batches.CLOSE();
    }
    return BatchNoText(first);
}

}  // namespace

void BatchFileBackup() {
    rt::SETCURSOR("wait");
    // The lock waits for other users' saves of the batch files to end; the
    // lock, both copies and its release are one write, kept whole or not at
    // all.
    {
        rt::WriteGroup group(5, {&APIB, &APDB});
        if (group.started() && APIB.COPY(kInvoiceBackup) == 0 && APDB.COPY(kLineBackup) == 0) rt::COMMIT();
    }
    rt::SETCURSOR();
}

void BatchFileRepair() {
    const std::vector<uint32_t> orphans = orphanLines();
    const std::set<std::string> held = batchesHeldByOthers();
    const bool inTransaction = rt::LOGOUT(5, {APIB, APDB});

    // Second pass: invoices without a vendor go with their lines; invoices
    // numbered 0 are counted. Another user's work is not touched. Only those
    // rows are read whole, each after the pass.
    std::vector<std::string> candidates;
    {
        rt::View suspects(APIB);
        suspects.project({"APIB:InvoiceID"}).filter("APIB:VendorID = 0 OR APIB:InvoiceID = 0");
        RequireRead(suspects.OPEN());
        while (RowRead(suspects.NEXT())) candidates.push_back(APIB.POSITION());
    }
    std::vector<std::string> zeroInvoices;  // positions of the rows numbered 0
    for (const std::string& position : candidates) {
        if (APIB.RESET(position) != 0 || !RowFound(APIB.NEXT()) || APIB.POSITION() != position) continue;
        if (held.count(rt::CLIP(APIB.BatchNo.str())) != 0) continue;
        if (APIB.VendorID == 0) {
            if (reservedByOther(APIB.InvoiceID)) continue;
            deleteLines(APIB.InvoiceID);
            if (APIB.DELETE() != 0) rt::MESSAGE(rt::CLIP(rt::ERROR()) + " Deleting APInvB");
        } else if (APIB.InvoiceID == 0) {
            zeroInvoices.push_back(position);
        }
    }

    if (orphans.size() == 1 && zeroInvoices.size() == 1) {
        // The invoice numbered 0 is the one its lines lost.
        APIB.RESET(zeroInvoices.front());
        if (APIB.NEXT() == 0) {
            APIB.InvoiceID = orphans.front();
            APIB.PUT();
        }
    } else {
        for (const std::string& position : zeroInvoices) {
            APIB.RESET(position);
            if (APIB.NEXT() == 0) APIB.DELETE();
        }
        const std::string batchNo = orphans.empty() ? "" : firstBatchNo();
        for (uint32_t id : orphans) {
            APIB.CLEAR();
            APIB.InvoiceID = id;
            APIB.Type = "T";
            APIB.PayStatusFlag = "O";
            APIB.InvoiceDate = rt::TODAY();
            APIB.BatchNo = batchNo;
            APIB.ADD();
        }
    }
    if (inTransaction) rt::COMMIT();
}

}  // namespace vlmap
