// PrintAPAgingTotals: "Payables Aging Totals", the run's AGING ANALYSIS
// block and its total selected for payment, nothing per vendor or job.

#include "vlmap/aging/aging_report.h"
#include "vlmap/aging/print_server.h"

void PrintAPAgingTotals() {
    vlmap::AgingReport({.format = {.road = {.procedure = "PrintAPAgingTotals", .exports = true},
                                   .title = "Payables Aging Totals"},
                        .jobSections = false,
                        .sort = vlmap::PayablesSort::TotalsOnly,
                        .vendorBlocks = false,
                        .lineJobs = false,
                        .narrowGrandTotals = false,
                        .selectedTabsBefore = 7,
                        .selectedTabsAfter = 3})
        .Run();
}
