#pragma once
// The export's cells the subcontract status reports share.

#include <cstddef>
#include <vector>

#include "vlmap/frame/road/format_report.h"
#include "vlmap/subcontracts/status_data.h"

namespace vlmap {

// A billed or paid row on line `line` of a band's export: its caption in
// the fourth cell, then the six figures (gross, retention withheld and
// remaining, backcharges, net, balance).
void AddFigureCells(std::vector<ExportCell>& cells, const char* caption, const StatusFigures& figures,
                    std::size_t line);

}  // namespace vlmap
