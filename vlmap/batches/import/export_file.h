#pragma once
// Writing a batch's unposted invoices to an export file: a private work file
// in the data folder is written and then copied to the file chosen, and
// removed however the export ends. Invoices paid already (by check or by
// card) are skipped and counted: imported, they would be payable again.
// The files APINVB and APDETB must be open.

#include <cstdint>
#include <string>
#include <vector>

namespace vlmap::batchio {

struct ExportOutcome {
    int written = 0;                    // invoices written
    int skipped = 0;                    // invoices paid already
    std::vector<std::string> problems;  // file errors, as shown to the user
};

ExportOutcome exportBatch(uint16_t batch, const std::string& fileName, bool generic);

}  // namespace vlmap::batchio
