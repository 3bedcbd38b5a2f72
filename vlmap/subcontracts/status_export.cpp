/*
 * Appends one row of status figures to an export line: the caption at column index 3, then six
 * amounts.
 */
#include "vlmap/subcontracts/status_export.h"

namespace vlmap {

void AddFigureCells(std::vector<ExportCell>& cells, const char* caption, const StatusFigures& figures,
                    std::size_t line) {
    cells.push_back(ExportText(3, caption, line));
    // The amounts take indexes 4 to 9 in list order.
    std::size_t column = 4;
    for (const rt::Decimal* value : {&figures.gross, &figures.retentionWithheld, &figures.retentionRemaining,
                                     &figures.backcharges, &figures.net, &figures.balance})
        cells.push_back(ExportAmountCell(column++, *value, line));
}

}  // namespace vlmap
