#include "vlmap/reports/tax_formats.h"

#include <map>
#include <string>

#include "suite/data/globals.h"
#include "suite/data/report_files.h"
#include "vlmap/frame/formats/family_fields.h"
#include "vlmap/frame/formats/format_browse.h"
#include "vlmap/reports/tax_report.h"

namespace vlmap::reports {

const FormatFamily& TaxFamily() {
    static const FormatFamily family{.file = APLimitsFormat,
                                     .report = kTaxReport,
                                     .favouriteName = "A/P Sales Tax Report",
                                     .form = UpdateAPTaxReportLimits,
                                     .print = PrintAPTaxReport,
                                     .title = "Sales Tax Report by State",
                                     .procedure = "BrowseAPTaxReportLimits",
                                     .helpTopic = "html/AP_Sales_Tax_Report.htm",
                                     .list = {.title = 115, .user = 44, .date = 61, .dateHeadingCentred = true}};
    return family;
}

void SetTaxDefaults() {
    APL.Report = kTaxReport;
    TaxReportFields::state() = kAllStates;
    APL.PrintOrder = "d";
    APL.BarColor = kDefaultBarColour;
    APL.UserID = USERID().str();
}

std::string StateName(const std::string& code) {
    static const std::map<std::string, std::string> names{
        {"AL", "Alabama"},       {"AK", "Alaska"},         {"AZ", "Arizona"},
        {"AR", "Arkansas"},      {"CA", "California"},     {"CO", "Colorado"},
        {"CT", "Connecticut"},   {"DE", "Delaware"},       {"DC", "District of Columbia"},
        {"FL", "Florida"},       {"GA", "Georgia"},        {"HI", "Hawaii"},
        {"ID", "Idaho"},         {"IL", "Illinois"},       {"IN", "Indiana"},
        {"IA", "Iowa"},          {"KS", "Kansas"},         {"KY", "Kentucky"},
        {"LA", "Louisiana"},     {"ME", "Maine"},          {"MD", "Maryland"},
        {"MA", "Massachusetts"}, {"MI", "Michigan"},       {"MN", "Minnesota"},
        {"MS", "Mississippi"},   {"MO", "Missouri"},       {"MT", "Montana"},
        {"NE", "Nebraska"},      {"NV", "Nevada"},         {"NH", "New Hampshire"},
        {"NJ", "New Jersey"},    {"NM", "New Mexico"},     {"NY", "New York"},
        {"NC", "North Carolina"}, {"ND", "North Dakota"},  {"OH", "Ohio"},
        {"OK", "Oklahoma"},      {"OR", "Oregon"},         {"PA", "Pennsylvania"},
        {"PR", "Puerto Rico"},   {"RI", "Rhode Island"},   {"SC", "South Carolina"},
        {"SD", "South Dakota"},  {"TN", "Tennessee"},      {"TX", "Texas"},
        {"UT", "Utah"},          {"VT", "Vermont"},        {"VA", "Virginia"},
        {"WA", "Washington"},    {"WV", "West Virginia"},  {"WI", "Wisconsin"},
        {"WY", "Wyoming"},       {"OS", "Overseas"},       {"AB", "Alberta"},
        {"BC", "British Columbia"}, {"MB", "Manitoba"},    {"NB", "New Brunswick"},
        {"NL", "Newfoundland"},  {"NT", "Northwest Terr."}, {"NS", "Nova Scotia"},
        {"NU", "Nunavut"},       {"ON", "Ontario"},        {"PE", "Prince Edward Island"},
        {"QC", "Quebec"},        {"SK", "Saskatchewan"},   {"YT", "Yukon"}};
    auto at = names.find(code);
    return at == names.end() ? code : at->second;
}

}  // namespace vlmap::reports

void BrowseAPTaxReportLimits() { vlmap::RunFormatBrowse(vlmap::reports::TaxFamily()); }
