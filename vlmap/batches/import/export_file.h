#pragma once
// Writing a batch's unposted invoices to an export file: the lines are made
// in memory and the file chosen is replaced whole, or, when it cannot be
// written (a full disk, a folder not writable), left as it was and the cause
// told. Invoices paid already (by check or by
// card) are skipped and counted: imported, they would be payable again.
// The files APINVB and APDETB must be open.

#include <cstdint>
#include <string>
#include <vector>

namespace vlmap::batchio {

struct ExportOutcome {
    int written = 0;                    // invoices written
    int skipped = 0;                    // invoices paid already
    bool saved = false;                 // the file chosen holds the export
    std::vector<std::string> problems;  // file errors, as shown to the user
};

ExportOutcome exportBatch(uint16_t batch, const std::string& fileName, bool generic);

}  // namespace vlmap::batchio
