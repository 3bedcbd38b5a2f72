// The subcontract status report the print server runs, not built yet. Each
// records its call with what it was handed and answers through the body a
// test or the host set for its name. A line goes when its report is built.

#include <string>

#include "suite/data/globals.h"
#include "suite/standin/registry.h"
#include "vlmap/subcontracts/status_server.h"

namespace {

void statusReport(const char* name) {
    std::vector<std::pair<std::string, std::string>> inputs{
        {"REPORTFILTER", REPORTFILTER.str()},
        {"PDFFILENAME", PDFFILENAME.str()},
        {"SubcontractManagerID", std::to_string(vlmap::SubcontractManagerID)}};
    for (std::size_t i = 0; i < vlmap::kSubcontractLimitLines; ++i)
        inputs.emplace_back("LIMIT" + std::to_string(i + 1), vlmap::SubcontractLimits[i].str());
    suite::standIn(name, "APLIMITS", inputs);
}

}  // namespace

void PrintAPSubStatDetail() { statusReport("PrintAPSubStatDetail"); }
