/*
 * Runs the report that the format in the APL buffer asks for. PrintAPSubStatServer first works out
 * the user's manager limit, then has parameterLines put the format's choices into words, and last
 * starts the detail or the summary report. Limit and lines are handed on in per-thread globals, so
 * both must be set before the report starts. The helpers read through the shared file buffers and
 * replace what those held.
 */
#include "vlmap/subcontracts/status_server.h"

#include <string>
#include <vector>

#include "runtime/picture.h"
#include "runtime/text.h"
#include "suite/data/globals.h"
#include "suite/data/payroll_files.h"
#include "suite/data/report_files.h"
#include "suite/data/system_files.h"
#include "vlmap/aging/manager_limit.h"
#include "vlmap/frame/formats/family_fields.h"
#include "vlmap/frame/formats/format_file.h"
#include "vlmap/frame/formats/format_lists.h"
#include "vlmap/frame/procedure_files.h"
#include "vlmap/frame/road/format_report.h"
#include "vlmap/frame/road/pdf_request.h"
#include "vlmap/frame/row_reads.h"

namespace vlmap {

// Lines of at most 100 characters; those the format does not need stay blank.
thread_local std::array<rt::Text<100>, kSubcontractLimitLines> SubcontractLimits;
// The employee whose jobs the report is limited to, or 0 for no limit.
thread_local std::int32_t SubcontractManagerID = 0;

namespace {

using Fields = SubcontractFields;

// The name of employee `number`; blank when none is on file.
std::string employeeName(const rt::Decimal& number) {
    const long long id = number.toInt();
    // Cleared even when the number is then rejected, so no earlier employee stays in the buffer.
    PRE.CLEAR();
    // The key has 16 bits. Without this test 65537 would wrap to 1 and print another employee's
    // name.
    if (id < 0 || id > 0xFFFF) return {};
    PRE.EmployeeID = static_cast<std::uint16_t>(id);
    return PRE.GET(PRE.key("KEYEMPLOYEEID")) == 0 ? rt::CLIP(PRE.Name.str()) : std::string{};
}

// A list's line: the heading and each row after a blank, held to the
// footer's width and then cut at a blank near its end.
std::string listLine(std::string line, const std::vector<std::string>& rows) {
    // Going through Text<100> each time stops the line at 100 characters, however long the list
    // is.
    for (const std::string& row : rows) line = rt::CLIP(rt::Text<100>(line + " " + row).str());
    return rt::Text<100>(CutParameterLine(line)).str();
}

// The labels of the user-defined fields of `file` ("APVendor", "JCHeader").
std::vector<std::string> userDefinedLabels(const char* file) {
    USD.CLEAR();
    USERDEFRecord& row = USD;
    row.File = file;
    // With no definition on file the labels come out blank, but there are still 15 of them, which
    // the caller's index relies on.
    if (USD.GET(USD.key("KEYFILE")) != 0) USD.CLEAR();
    std::vector<std::string> labels;
    for (const rt::Text<40>* label : {&USD.U1, &USD.U2, &USD.U3, &USD.U4, &USD.U5, &USD.U6, &USD.U7, &USD.U8, &USD.U9,
                                      &USD.U10, &USD.U11, &USD.U12, &USD.U13, &USD.U14, &USD.U15})
        labels.push_back(rt::CLIP(label->str()));
    return labels;
}

void addConditionLines(std::vector<std::string>& lines, const char* list, const char* file, const char* heading) {
    const std::vector<UserCondition> conditions = ListConditions(APLimitsFormat().label, APL.LimitID, list);
    if (conditions.empty()) return;
    const std::vector<std::string> labels = userDefinedLabels(file);
    // Fields count from 1, so field 3 takes labels[2]. A number outside 1 to 15 prints the heading
    // alone.
    for (const UserCondition& c : conditions)
        lines.push_back(c.field >= 1 && c.field <= 15
                            ? std::string(heading) + " " + labels[c.field - 1] + " = " + rt::CLIP(c.value)
                            : std::string(heading));
}

// The format's parameter lines, in order. LIMLIST, PREMP and USERDEF are
// open when they could be.
std::vector<std::string> parameterLines() {
    const std::string label = APLimitsFormat().label;
    const std::string title = rt::CLIP(APL.ReportTitle.str());
    std::vector<std::string> lines{"Accounts Payable > Reports > Subcontract Report", "Report Title: " + title};
    // A choice of 0 adds no line, for jobs as for vendors.
    if (APL.SelectedJobs == 1)
        lines.push_back("Jobs: " + rt::CLIP(APL.JobFrom.str()) + " TO " + rt::CLIP(APL.JobTo.str()));
    if (APL.SelectedJobs == 2) lines.push_back(listLine("Jobs:", ListTexts(label, APL.LimitID, "JobID")));
    if (APL.SelectedVendors == 1)
        lines.push_back("Vendors: " + std::to_string(APL.VendorFrom) + " TO " + std::to_string(APL.VendorTo));
    if (APL.SelectedVendors == 2) {
        std::vector<std::string> vendors;
        // Vendor 42 is formatted seven wide, moved left and clipped, which leaves "42".
        for (std::uint32_t vendor : ListNumbers(label, APL.LimitID, "VendorID"))
            vendors.push_back(rt::CLIP(rt::LEFT(rt::FORMAT(vendor, "@n_7"), 7)));
        lines.push_back(listLine("Vendors:", vendors));
    }
    if (APL.SelectedCostCodes == 1)
        lines.push_back("Cost Codes: " + rt::CLIP(APL.CostCodeFrom.str()) + " TO " + rt::CLIP(APL.CostCodeTo.str()));
    if (!Fields::groupCode().empty()) lines.push_back("Group Code: " + rt::CLIP(Fields::groupCode().str()));
    if (Fields::uncompletedOnly() == 1)
        lines.push_back(Fields::pagination() == "S" ? "Print Only Subcontractors with Uncompleted Contracts"
                                                    : "Print Only Jobs with Uncompleted Contracts");
    if (!Fields::projectManager().value().isZero())
        lines.push_back("Project Manager: " + employeeName(Fields::projectManager().value()));
    if (!Fields::superintendent().value().isZero())
        lines.push_back("Superintendent: " + employeeName(Fields::superintendent().value()));
    if (Fields::inactiveJobs() == 0) lines.push_back("Inactive Jobs Excluded");
    if (Fields::inactiveVendors() == 0) lines.push_back("Inactive Subcontractors Excluded");
    addConditionLines(lines, "APVendorUD", "APVendor", "Vendor User Defined:");
    addConditionLines(lines, "JCHeaderUD", "JCHeader", "Job User Defined:");
    // The limit belongs to the user and not to the format, so it must be known before this runs.
    if (SubcontractManagerID != 0)
        lines.push_back("Jobs managed by " + employeeName(rt::Decimal(SubcontractManagerID)) + " only");
    return lines;
}

}  // namespace

}  // namespace vlmap

void PrintAPSubStatServer() {
    using namespace vlmap;
    // The value outlives a run on the same thread, so an earlier limit is cleared before the files
    // are tried.
    SubcontractManagerID = 0;
    if (QuietFiles users{&USR, &PRE}; users.Opened()) SubcontractManagerID = ManagerLimitOfUser();
    // Blanked first, or a format with fewer lines would print the rest of the previous one's.
    SubcontractLimits.fill({});
    const bool read = ReadsThrough([] {
        QuietFiles files{&LL, &PRE, &USD};
        const std::vector<std::string> lines = parameterLines();
        for (std::size_t i = 0; i < lines.size() && i < kSubcontractLimitLines; ++i) SubcontractLimits[i] = lines[i];
    });
    // If reading the parameters fails, no report is printed.
    if (!read) return;
    PDFFILENAME = rt::CLIP(DATAPATH().str()) + "\\Subcontract Status Report.pdf";
    EMAILME = 0;
    PDFME = 0;
    // A goes to the detail report along with D; the form's other two formats, S and T, both go to
    // the summary.
    if (APL.ReportFormat == "D" || APL.ReportFormat == "A")
        PrintAPSubStatDetail();
    else
        PrintAPSubStatSummary();
}
