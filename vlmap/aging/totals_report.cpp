// PrintAPAgingTotals: "Payables Aging Totals", the run's AGING ANALYSIS
// block and its total selected for payment, nothing per vendor or job.

#include "vlmap/aging/aging_report.h"
#include "vlmap/aging/print_server.h"

// Has no code of its own beyond the settings: the shared AgingReport does the work, with the job
// sections, vendor blocks and line jobs switched off so that the run's totals remain. The object
// is a temporary that lasts until Run returns.
void PrintAPAgingTotals() {
    // Designated initialisers must follow the order in which the members are declared, and a
    // member left out keeps its default, so a new setting has to go in at its declared place.
    // footerX and footerWidth repeat the 675 and 7500 of the page area; change them together to
    // keep the footer in line with the body.
    vlmap::AgingReport({.format = {.road = {.procedure = "PrintAPAgingTotals", .exports = true},
                                   .title = "Payables Aging Totals"},
                        .jobSections = false,
                        .sort = vlmap::PayablesSort::TotalsOnly,
                        .vendorBlocks = false,
                        .lineJobs = false,
                        .narrowGrandTotals = false,
                        .selectedTabsBefore = 7,
                        .selectedTabsAfter = 3,
                        .layout = {.ruleX = 1667,
                                   .captionX = 3177,
                                   .titleX = {417, 417, 417},
                                   .rowLabelX = 958,
                                   .paidLabelX = 1000,
                                   .sectionOpenY = 354,
                                   .overNinetyDropNoPaid = 21,
                                   .headX = {2125, 2802, 3792, 4698, 5719},
                                   .amountX = {1458, 2365, 3271, 4177, 5073},
                                   .rightAmountX = 6500,
                                   .totalSelectedLabelX = 5500},
                        .page = {.header = {667, 500, 7500, 937},
                                 .companyY = 0,
                                 .titleY = 260,
                                 .runX = 6927,
                                 .dateY = 73,
                                 .timeY = 208,
                                 .jobTitleY = 396,
                                 .jobTitleLarge = true,
                                 .area = {675, 1400, 7500, 8250},
                                 .footerX = 675,
                                 .footerWidth = 7500,
                                 .messageX = 4177,
                                 .messageWidth = 3302}})
        .Run();
}
