#include "vlmap/batches/import/export_file.h"

#include "runtime/files.h"
#include "runtime/new_file.h"
#include "suite/data/globals.h"
#include "suite/data/invoice_files.h"
#include "vlmap/batches/batch_number.h"
#include "vlmap/batches/import/export_line.h"
#include "vlmap/batches/invoice_rows.h"
#include "vlmap/frame/row_reads.h"

namespace vlmap::batchio {

ExportOutcome exportBatch(uint16_t batch, const std::string& fileName, bool generic) {
    ExportOutcome outcome;
    std::string text;
    const std::string number = BatchNoText(batch);
    APIB.BatchNo = number;
    rt::KeyRef byBatch = APIB.key("KEYBATCHNO");
    APIB.SET(byBatch, byBatch);
    while (RowRead(APIB.NEXT()) && APIB.BatchNo == number) {
        if (APIB.PrePaid != 0) {
            ++outcome.skipped;
            continue;
        }
        text += exportHeaderLine(APIB, generic) + "\r\n";
        ReadInvoiceRows(APDB, APIB.InvoiceID, [&] {
            text += exportDetailLine(APDB, generic) + "\r\n";
            return true;
        });
        ++outcome.written;
    }
    try {
        rt::writeFile(fileName, text);
        outcome.saved = true;
    } catch (const rt::FileError& e) {
        outcome.problems.push_back(rt::causeOf(e) + "Copying File");
    }
    return outcome;
}

}  // namespace vlmap::batchio
