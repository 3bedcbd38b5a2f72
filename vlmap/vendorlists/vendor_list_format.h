#pragma once
// A saved vendor-list format (an APLIMITS record whose Report is "Vendor
// List"): what its fields mean, and the state through which the form and
// the browse hand a format to the vendor-list reports and the dispatcher
// hands them its parameter lines. The state is each thread's own, as
// REPORTFILTER is, so two users printing at once never swap footers or job
// filters.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "runtime/decimal.h"
#include "runtime/queue.h"
#include "runtime/text.h"
#include "suite/data/report_files.h"

namespace vlmap::vendorlists {

inline constexpr const char* kVendorListReport = "Vendor List";

// The insurance kinds a format tests expiry on.
enum class Insurance { WorkersComp, GeneralLiability, ExcessLiability, Auto };

// The format's fields by their meaning. All act on the calling thread's
// APLIMITS buffer.
struct VendorListFields {
    static std::uint8_t& vendorSelection() { return APL.SelectedVendors; }  // 0 all, 1 range, 2 list
    static rt::Text<50>& nameFrom() { return APL.NameFrom; }
    static rt::Text<50>& nameTo() { return APL.NameTo; }
    static rt::Text<1>& vendorType() { return APL.InvoiceType; }  // 'V' vendors, 'S' subcontractors, 'B' both
    static rt::Text<1>& printOrder() { return APL.PrintOrder; }   // 'I' by number, 'N' by name
    static std::uint8_t& skipInactive() { return APL.Overpayments; }
    static std::uint8_t& mailingListOnly() { return APL.DuplicateNumber; }
    // "Report Format": "Na" name and number, "Ad" address, "De" detail,
    // "Ma" mailing labels, "Ph" phone number.
    static rt::Text<2>& reportFormat() { return APL.ReportFormat; }
    static std::uint8_t& userDefinedFields() { return APL.SelectedInvoices; }  // the detail listing's
    static rt::Text<10>& labelStock() { return APL.LabelFormat; }            // "5160", "5161", "5366", "5385"
    static std::uint8_t& oneJobOnly() { return APL.SelectedJobs; }
    static rt::Text<10>& job() { return APL.JobFrom; }

    // An insurance kind's "Has Expired" and "Expires in Next:" boxes.
    static std::uint8_t& hasExpired(Insurance kind);
    static std::uint8_t& expiresWithin(Insurance kind);
    // Its days (whole, stored in a decimal field of the kind's own).
    static std::int64_t days(Insurance kind);
    static void setDays(Insurance kind, std::int64_t days);
};

// The values of a new or reset format: its report family, by number,
// name and number listing, vendors and subcontractors, the signed-on user's.
void SetVendorListDefaults();

// The vendors of the job of "One Job Only", each once (JVQ:VendorID), with a
// key on the vendor.
struct JobVendorRow {
    std::int32_t VendorID = 0;
};
// The dispatcher's parameter lines in the order it builds them.
struct VendorLimitRow {
    rt::Text<100> RPTLIMITSTR;
};
inline constexpr std::size_t kVendorListLimits = 12;

extern thread_local rt::Queue<JobVendorRow> JobVendorQueue;
extern thread_local rt::Queue<VendorLimitRow> VendorLimitQueue;
// LIMIT1 to LIMIT12: the parameter lines the listings' footers print.
extern thread_local std::array<rt::Text<100>, kVendorListLimits> VendorListLimits;
// LIMIT1 to LIMIT12 as a report's own footer lines.
std::vector<std::string> VendorListFooterLines();
// 1 when the format has user-defined conditions ("APVendorUD" rows).
extern thread_local std::uint8_t VendorUDLimitFlag;

// JobVendorQueue made for the format in the APLIMITS buffer: empty unless
// "One Job Only" is set; then the subcontractors named on the job's cost
// lines (JCCOST), then the vendors of its posted invoices (APINV), each
// once. JCCOST and APINV are open.
void FillJobVendorQueue();
// The vendor is one of JobVendorQueue's.
bool JobVendorListed(std::int32_t vendor);

}  // namespace vlmap::vendorlists
