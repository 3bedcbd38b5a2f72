#include "suite/misc/limits_description.h"

#include "runtime/picture.h"
#include "runtime/text.h"
#include "suite/data/report_files.h"
#include "suite/standin/buffer.h"

namespace {

constexpr std::size_t kLineWidth = 100;

// The description's own buffer over LIMLIST; the caller's stays as it is.
thread_local rt::File<LIMLISTRecord> Lists(LIMLISTDeclaration(), "FOOTERLISTS", "FTLL");

using Lines = std::vector<std::string>;

// "Label: a, b, c", continued on further lines indented by two blanks when
// it does not fit one line.
void addList(Lines& lines, const std::string& label, const std::vector<std::string>& items) {
    std::string line = label + ": ";
    for (std::size_t i = 0; i < items.size(); ++i) {
        std::string item = items[i] + (i + 1 < items.size() ? ", " : "");
        if (rt::charCount(line) + rt::charCount(item) > kLineWidth && rt::CLIP(line).size() > 2) {
            lines.push_back(rt::CLIP(line));
            line = "  ";
        }
        line += item;
    }
    lines.push_back(rt::CLIP(line));
}

std::string dateText(rt::Date date) { return rt::CLIP(rt::LEFT(rt::FORMAT(date, "@d2"), 10)); }

std::string range(const std::string& from, const std::string& to) { return from + " to " + to; }

// The rows of one list of the format, in key order.
std::vector<LIMLISTRecord> listRows(const std::string& file, uint32_t limitId, const std::string& list) {
    std::vector<LIMLISTRecord> rows;
    suite::UseFile use(Lists);
    if (!use.ok()) return rows;
    Lists.CLEAR();
    Lists.LimitFile = file;
    Lists.LimitID = limitId;
    Lists.LimitType = list;
    Lists.SET(Lists.key("KEYLIMIT"), Lists.key("KEYLIMIT"));
    while (Lists.NEXT() == 0 && Lists.LimitFile == file && Lists.LimitID == limitId && Lists.LimitType == list)
        rows.push_back(Lists.record());
    return rows;
}

std::vector<std::string> listValues(const std::string& file, uint32_t limitId, const std::string& list,
                                    bool numbers) {
    std::vector<std::string> values;
    for (const LIMLISTRecord& row : listRows(file, limitId, list))
        values.push_back(numbers ? std::to_string(row.NumericValue) : row.StringValue.str());
    return values;
}

// The user-defined conditions of one kind: "UD3 = Union".
void addConditions(Lines& lines, const std::string& file, uint32_t limitId, const std::string& kind,
                   const std::string& label) {
    std::vector<std::string> conditions;
    for (const LIMLISTRecord& row : listRows(file, limitId, kind))
        conditions.push_back("UD" + std::to_string(row.NumericValue) + " = " + row.StringValue.str());
    if (!conditions.empty()) addList(lines, label, conditions);
}

// `selected`: 0 all, 1 the range from-to, 2 the format's list named `list`.
void addSelection(Lines& lines, const std::string& label, int selected, const std::string& from,
                  const std::string& to, const std::string& file, uint32_t limitId, const std::string& list,
                  bool numbers) {
    if (selected == 1)
        lines.push_back(label + ": " + range(from, to));
    else if (selected == 2)
        addList(lines, label, listValues(file, limitId, list, numbers));
    else
        lines.push_back(label + ": All");
}

Lines describeAPLimits() {
    Lines lines;
    const std::string file = "APLimits";
    uint32_t id = APL.LimitID;
    addSelection(lines, "Vendors", APL.SelectedVendors, std::to_string(APL.VendorFrom), std::to_string(APL.VendorTo),
                 file, id, "VendorID", true);
    addSelection(lines, "Jobs", APL.SelectedJobs, APL.JobFrom.str(), APL.JobTo.str(), file, id, "JobID", false);
    if (APL.SelectedCostCodes == 1)
        lines.push_back("Cost Codes: " + range(APL.CostCodeFrom.str(), APL.CostCodeTo.str()));
    if (APL.SelectedDates) lines.push_back("Dates: " + range(dateText(APL.DateFrom), dateText(APL.DateTo)));
    if (APL.SelectedFP)
        lines.push_back("Fiscal Periods: " + range(APL.FPFrom.value().toText(), APL.FPTo.value().toText()));
    addConditions(lines, file, id, "APVendorUD", "Vendor Conditions");
    addConditions(lines, file, id, "JCHeaderUD", "Job Conditions");
    return lines;
}

Lines describeGLLimits() {
    Lines lines;
    const std::string file = "GLLimits";
    uint32_t id = GLL.LimitID;
    if (GLL.SelectedFP)
        lines.push_back("Fiscal Periods: " + range(GLL.FPFrom.value().toText(), GLL.FPTo.value().toText()));
    if (GLL.SelectedDates) lines.push_back("Dates: " + range(dateText(GLL.DateFrom), dateText(GLL.DateTo)));
    if (GLL.SelectedChecks) lines.push_back("Checks: " + range(GLL.CheckFrom.str(), GLL.CheckTo.str()));
    addSelection(lines, "Vendors", GLL.SelectedRef, std::to_string(GLL.RefFrom), std::to_string(GLL.RefTo), file, id,
                 "VendorID", true);
    if (!GLL.AccountFrom.empty()) lines.push_back("Checking Account: " + GLL.AccountFrom.str());
    addConditions(lines, file, id, "APVendorUD", "Vendor Conditions");
    return lines;
}

}  // namespace

std::vector<std::string> suite::limitsDescription(std::string_view limitsFile) {
    if (limitsFile == "APLimits") return describeAPLimits();
    if (limitsFile == "GLLimits") return describeGLLimits();
    return {};
}
