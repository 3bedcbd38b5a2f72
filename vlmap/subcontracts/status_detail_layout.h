#pragma once
// The pages of the detailed subcontract status report: the values its bands
// show, the bands themselves and the report's own page header and footer.

#include <array>
#include <string>
#include <vector>

#include "runtime/date.h"
#include "runtime/decimal.h"
#include "runtime/report/layout.h"
#include "vlmap/frame/road/format_report.h"
#include "vlmap/subcontracts/status_data.h"

namespace vlmap {

inline constexpr const char* kDetailTitle = "Detailed Subcontractor Status Report";
inline constexpr const char* kMaterialsTitle = "Detailed Material Code Status Report";
inline constexpr const char* kStatusCodes =
    "Change Order Status Codes:  P - Pending approval,  I - Internal,  A - Approved";
// The rule of the cost-line heading shown once an accrual has been calculated.
inline constexpr const char* kAccrualRule = "CUSTOMACCRUALLINE";

// What materials mode changes: the controls it hides, those it moves right
// and the rules it shortens from the left, by their use names.
struct MaterialsChanges {
    std::vector<std::string> hidden, moved, shortened;
};
// How far they move right: the invoice's number and date and the totals'
// row captions end left of the net amount's column (4771), whose figures
// are right-aligned and would print over anything further right.
inline constexpr int kMaterialsShift = 2600;

// What the bands print, read as each band prints.
struct DetailValues {
    std::string title = kDetailTitle;
    std::string pageHeader;  // LOC:PAGEHEADERTEXT
    // The cost line and its vendor.
    StatusLineRow line;
    std::string subNameNumber, phone, federalId, jobCostCode;
    std::array<std::string, 3> vendorLines;
    rt::Date wcExpire = 0;
    std::array<std::string, 4> insurance;
    std::array<rt::Date, 4> insuranceDate{};
    // A change order, an invoice or payment line.
    StatusOrderRow order;
    StatusEntry entry;
    // Totals: the cost line's, its job's, its subcontractor's and the report's.
    std::string subtotalCaption, vendorTotalsCaption;
    StatusTotals lineTotals, jobTotals, vendorTotals, reportTotals;
    Accrual accrual;
    rt::Decimal tolerance;
    Differential differential;

    MaterialsChanges materials;
};

// The report's bands, bound to `v`, with the export cells of those whose
// lines stand alone; what materials mode changes is noted in v.materials.
std::vector<FormatBand> DetailBands(DetailValues& v);

// A date as the report exports it, left-justified.
std::string DetailDateText(rt::Date date);

// The report's header (the title and the page's heading text bound to `v`)
// and footer (the change-order codes above the parameter lines) on the kit's page.
void DetailPage(rt::ReportLayout& layout, DetailValues& v);

}  // namespace vlmap
