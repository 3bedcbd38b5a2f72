#include "vlmap/batches/import/export_file.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <string>

#include "runtime/files.h"
#include "suite/data/globals.h"
#include "suite/data/invoice_files.h"
#include "vlmap/batches/batch_number.h"
#include "vlmap/batches/import/export_line.h"
#include "vlmap/batches/import/work_file.h"
#include "vlmap/batches/invoice_rows.h"

namespace vlmap::batchio {

ExportOutcome exportBatch(uint16_t batch, const std::string& fileName, bool generic) {
    ExportOutcome outcome;
    WorkFile work(DATAPATH().str(), "Export");
    {
        std::ofstream out(work.path(), std::ios::binary | std::ios::trunc);
        if (!out) outcome.problems.push_back(std::strerror(errno) + std::string(" Creating File"));
        const std::string number = BatchNoText(batch);
        APIB.BatchNo = number;
        rt::KeyRef byBatch = APIB.key("KEYBATCHNO");
        APIB.SET(byBatch, byBatch);
        while (APIB.NEXT() == 0 && APIB.BatchNo == number) {
            if (APIB.PrePaid != 0) {
                ++outcome.skipped;
                continue;
            }
            out << exportHeaderLine(APIB, generic) << "\r\n";
            ReadInvoiceRows(APDB, APIB.InvoiceID, [&] {
                out << exportDetailLine(APDB, generic) << "\r\n";
                return true;
            });
            ++outcome.written;
        }
        out.close();
        if (!out) outcome.problems.push_back(std::strerror(errno) + std::string(" Adding Export"));
    }
    try {
        rt::copyFile(work.path(), fileName);  // a file written over keeps its mode
    } catch (const rt::FileError& e) {
        outcome.problems.push_back(e.code().message() + "Copying File");
    }
    return outcome;
}

}  // namespace vlmap::batchio
