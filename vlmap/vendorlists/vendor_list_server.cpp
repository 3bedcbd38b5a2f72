// The vendor-list dispatcher: the format's parameter lines for the listings'
// footers, the flag of its user-defined conditions, then the report its
// format (and, for labels, its stock) names.

#include <string>
#include <vector>

#include "runtime/picture.h"
#include "runtime/text.h"
#include "suite/data/report_files.h"
#include "suite/data/system_files.h"
#include "vlmap/frame/formats/format_file.h"
#include "vlmap/frame/formats/format_lists.h"
#include "vlmap/frame/procedure_files.h"
#include "vlmap/frame/road/format_report.h"
#include "vlmap/vendorlists/vendor_list_family.h"
#include "vlmap/vendorlists/vendor_list_format.h"
#include "vlmap/vendorlists/vendor_list_reports.h"
#include "vlmap/frame/row_reads.h"

namespace vlmap::vendorlists {

namespace {

using Fields = VendorListFields;

std::string plain(std::int64_t number) { return std::to_string(number); }

// "Workers Comp Has Expired Or Will Expire in the Next 30 Days" and the
// other shapes of one insurance kind; none when neither box is set.
void addInsuranceLine(std::vector<std::string>& lines, Insurance kind, const std::string& name) {
    const bool expired = Fields::hasExpired(kind) != 0;
    const bool within = Fields::expiresWithin(kind) != 0;
    if (!expired && !within) return;
    const std::int64_t days = Fields::days(kind);
    // The sign is dropped because the wording carries the direction: negative days look back,
    // positive days look ahead.
    const std::string magnitude = plain(days < 0 ? -days : days);
    if (!within) {
        lines.push_back(name + " Has Expired");
    } else if (!expired) {
        // With only the second box set, -30 gives "Workers Comp Expired in the Last 30 Days", 0
        // gives "Workers Comp Expires Today" and 30 gives "Workers Comp Will Expire in Next 30
        // Days".
        if (days < 0)
            lines.push_back(name + " Expired in the Last " + magnitude + " Days");
        else if (days == 0)
            lines.push_back(name + " Expires Today");
        else
            lines.push_back(name + " Will Expire in Next " + magnitude + " Days");
    } else {
        // Each ending starts with its own space, as it is joined directly to "Has Expired": 0 days
        // gives "Workers Comp Has Expired Or Expires Today".
        const std::string ending = days < 0    ? " In the Last " + magnitude + " Days"
                                   : days == 0 ? " Or Expires Today"
                                               : " Or Will Expire in the Next " + magnitude + " Days";
        lines.push_back(name + " Has Expired" + ending);
    }
}

// Fields count from 1, so 1 picks labels[0] and 15 picks labels[14], while 0 or 16 gives null. The
// pointer leads into the USD buffer, so the label row must be read before the text is used.
const rt::Text<40>* userDefinedLabel(std::uint32_t field) {
    const rt::Text<40>* labels[] = {&USD.U1,  &USD.U2,  &USD.U3,  &USD.U4,  &USD.U5,  &USD.U6,  &USD.U7, &USD.U8,
                                    &USD.U9,  &USD.U10, &USD.U11, &USD.U12, &USD.U13, &USD.U14, &USD.U15};
    return field >= 1 && field <= 15 ? labels[field - 1] : nullptr;
}

// The format's parameter lines in order; sets VendorUDLimitFlag. LIMLIST and
// USERDEF are open when they could be.
std::vector<std::string> parameterLines() {
    std::vector<std::string> lines{"Accounts Payable > Reports > Vendor Lists",
                                   "Report Title: " + APL.ReportTitle.str()};
    if (Fields::vendorType() == "S") lines.push_back("Subcontractors only");
    if (Fields::vendorType() == "V") lines.push_back("Vendors only");
    // The print order decides whether the range is quoted by number or by name; under any other
    // order code no range line is added.
    const bool range = Fields::vendorSelection() == 1;
    if (Fields::printOrder() == "I") {
        lines.push_back("Sort by Vendor Number");
        if (range) lines.push_back("Vendors: " + plain(APL.VendorFrom) + " TO " + plain(APL.VendorTo));
    } else if (Fields::printOrder() == "N") {
        lines.push_back("Sort by Vendor Name");
        if (range)
            lines.push_back("Vendors: " + rt::CLIP(Fields::nameFrom().str()) + " TO " +
                            rt::CLIP(Fields::nameTo().str()));
    }
    const std::string label = APLimitsFormat().label;
    if (Fields::vendorSelection() == 2) {
        std::string line = "Vendors:";
        for (std::uint32_t vendor : ListNumbers(label, APL.LimitID, "VendorID"))
            line += " " + rt::LEFT(rt::FORMAT(vendor, "@n_7"), 7);
        lines.push_back(CutParameterLine(rt::CLIP(line)));
    }
    if (Fields::oneJobOnly() != 0) lines.push_back("Only vendors associated with Job " + Fields::job().str());
    addInsuranceLine(lines, Insurance::WorkersComp, "Workers Comp");
    addInsuranceLine(lines, Insurance::GeneralLiability, "Gen Liability");
    // Cleared before the conditions are read, so a 1 left by an earlier format on this thread does
    // not carry over to a format without conditions.
    VendorUDLimitFlag = 0;
    const std::vector<UserCondition> conditions = ListConditions(label, APL.LimitID, "APVendorUD");
    if (!conditions.empty()) {
        USERDEFRecord& labels = USD;
        // The key lookup takes its value from the buffer, so File is set before GET. One row holds
        // the labels of all fifteen fields, hence a single read ahead of the loop.
        labels.File = "APVendor";
        USD.GET(USD.key("KEYFILE"));
    }
    for (const UserCondition& condition : conditions) {
        VendorUDLimitFlag = 1;
        const rt::Text<40>* fieldLabel = userDefinedLabel(condition.field);
        lines.push_back(fieldLabel ? "Vendor User Defined: " + rt::CLIP(fieldLabel->str()) + " = " + condition.value
                                   : "Vendor User Defined:");
    }
    return lines;
}

struct ListReport {
    const char* code;
    void (*print)();
};

// "Ma" is not in this table because reportOfFormat resolves it through kLabels by label stock. A
// new listing needs its code here, or the dispatcher will not find it.
constexpr ListReport kReports[] = {
    {"De", PrintAPVDetail}, {"Na", PrintAPVName}, {"Ph", PrintAPVPhone}, {"Ad", PrintAPVAddress}};
constexpr ListReport kLabels[] = {
    {"5160", Avery5160}, {"5161", Avery5161}, {"5366", Avery5366}, {"5385", Avery5385}};

// Gives null for an unknown format code, and also for "Ma" with a stock that kLabels does not
// hold; the caller must test the result before calling it.
void (*reportOfFormat())() {
    if (Fields::reportFormat() == "Ma") {
        for (const ListReport& stock : kLabels)
            if (Fields::labelStock() == stock.code) return stock.print;
        return nullptr;
    }
    for (const ListReport& report : kReports)
        if (Fields::reportFormat() == report.code) return report.print;
    return nullptr;
}

}  // namespace

}  // namespace vlmap::vendorlists

// Works on the format already in the APLIMITS buffer. The footer lines must be complete before the
// report starts, because the listings copy them from VendorListLimits.
void PrintAPVendorServer() {
    using namespace vlmap::vendorlists;
    VendorListLimits.fill({});
    VendorLimitQueue.free();
    // The lines are queued inside the guarded call, and `files` lives until the lambda returns, so
    // it spans the reads parameterLines makes. If the reads fail, no report is printed.
    const bool read = vlmap::ReadsThrough([] {
        vlmap::QuietFiles files{&LL, &USD};
        for (const std::string& line : parameterLines()) {
            VendorLimitQueue.RPTLIMITSTR = line;
            VendorLimitQueue.add();
        }
    });
    if (!read) return;
    // Queue positions count from 1 and array slots from 0. Five lines fill slots 0 to 4 and leave
    // the rest as cleared above; a thirteenth line stays in the queue but does not reach the
    // footer.
    for (std::size_t i = 0; i < kVendorListLimits && VendorLimitQueue.get(i + 1); ++i)
        VendorListLimits[i] = VendorLimitQueue.RPTLIMITSTR;
    if (void (*print)() = reportOfFormat()) print();
}
