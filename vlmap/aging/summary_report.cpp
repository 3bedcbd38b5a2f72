// PrintAPAgingSummary: "Payables Aging Report Summary", each vendor's
// heading, insurance and AGING ANALYSIS block with its amount selected for
// payment, no invoice lines; job sections and the run's totals as the
// standard report prints them.

#include "vlmap/aging/aging_report.h"
#include "vlmap/aging/print_server.h"

void PrintAPAgingSummary() {
    vlmap::AgingReport({.format = {.road = {.procedure = "PrintAPAgingSummary", .exports = true},
                                   .title = "Payables Aging Report Summary"},
                        .lineJobs = false,
                        .narrowGrandTotals = false,
                        .selectedTabsBefore = 7,
                        .selectedTabsAfter = 3,
                        .layout = {.vendorHeading = {.rule = false},
                                   .ruleX = 1667,
                                   .ruleLength = 4200,
                                   .captionX = 3177,
                                   .titleX = {823, -125, 313},
                                   .rowLabelX = 854,
                                   .headX = {2156, 2771, 3698, 4552, 5500},
                                   .amountX = {1448, 2292, 3135, 3979, 4823},
                                   .rightAmountX = 6271,
                                   .selectedLabelX = 5167,
                                   .totalSelectedLabelX = 5281},
                        .page = {.header = {667, 500, 7510, 1000},
                                 .runX = 6750,
                                 .jobTitleLarge = true,
                                 .ruleY = 833,
                                 .area = {675, 1350, 7500, 8250},
                                 .footerX = 675,
                                 .footerWidth = 7500,
                                 .messageX = 4458,
                                 .messageWidth = 2875}})
        .Run();
}
