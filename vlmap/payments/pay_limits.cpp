/*
 * Decides whether an open invoice passes the saved payment limits. ReadPaymentLimits brings the
 * record into APL, and callers hand it or another such record to the functions that test, clear or
 * apply it. LimitsAdmit goes through the limits one after another and answers false at the first
 * that excludes the invoice. The vendor and job list tests and the EFT test read other files, and
 * so move the LL and PRDD buffers.
 */
#include "vlmap/payments/pay_limits.h"

#include <string_view>

#include "runtime/decimal.h"
#include "suite/data/invoice_files.h"
#include "suite/data/vendor_files.h"

namespace vlmap {
namespace {

// A LIMLIST row of the record: a vendor by number, a job by text.
bool listHolds(const APLIMITSRecord& limits, const char* type, uint32_t number, const rt::Text<10>& text) {
    // The type picks the key: vendors are found by NumericValue, jobs by StringValue. The value
    // that does not apply is passed as 0 or blank.
    const bool vendor = std::string_view(type) == "VendorID";
    LL.CLEAR();
    LL.LimitFile = "APLimits";
    LL.LimitID = limits.LimitID;
    LL.LimitType = type;
    LL.NumericValue = number;
    LL.StringValue = text;
    return LL.GET(LL.key(vendor ? "KEYNUMERIC" : "KEYSTRING")) == 0;
}

// Both ends are inclusive and 0 leaves an end open: from 10 to 0 admits 10 and 500 but not 9.
bool within(int64_t value, int64_t from, int64_t to) { return !(from > 0 && value < from) && !(to > 0 && value > to); }

}  // namespace

bool ReadPaymentLimits() {
    APL.CLEAR();
    APL.Report = kPaymentSelectionReport;
    return APL.GET(APL.key("KEYREPORT")) == 0;
}

bool AnyLimitSet(const APLIMITSRecord& l) {
    // Type and job choice count as limits when they differ from "B", so a blank one counts too.
    return l.SelectedVendors != 0 || l.SelectedJobs != 0 || l.DueDate != 0 || l.DiscountDate != 0 ||
           l.DateFrom != 0 || l.DateTo != 0 || !rt::Decimal(l.RefFrom).isZero() || !rt::Decimal(l.RefTo).isZero() ||
           l.JobNonJob != "B" || l.InvoiceType != "B" || l.Overpayments != 0 || l.RetentionInAging != 0 ||
           l.DuplicateNumber != 0;
}

void ClearPaymentLimits(APLIMITSRecord& l) {
    l.DateFrom = l.DateTo = l.DueDate = l.DiscountDate = 0;
    l.RefFrom = rt::Decimal();
    l.RefTo = rt::Decimal();
    l.SelectedVendors = 0;
    l.VendorFrom = l.VendorTo = 0;
    l.SelectedJobs = 0;
    l.JobFrom = "";
    l.JobTo = "";
    l.JobNonJob = "B";
    l.InvoiceType = "B";
    l.Overpayments = l.RetentionInAging = l.DuplicateNumber = 0;
}

bool VendorHasEft(uint32_t vendorID) {
    // Built once, at the first call, and naming VendorID alone, so the read matches on the vendor.
    static const rt::FieldList key(PRDD.declaration(), {"VendorID"});
    PRDD.CLEAR();
    PRDD.VendorID = vendorID;
    return PRDD.GET(PRDD.key("KEYVENDORID"), key) == 0;
}

bool LimitsAdmit(const APLIMITSRecord& l, const APINVRecord& invoice, const rt::Decimal& openAmount,
                 const rt::Decimal& openRetention) {
    if (!within(invoice.InvoiceDate, l.DateFrom, l.DateTo)) return false;
    if (!within(invoice.DueDate, l.DueDate, l.DiscountDate)) return false;
    const rt::Decimal refFrom = l.RefFrom, refTo = l.RefTo;
    // An invoice with no discount date has 0 here, so it fails a lower bound but passes an upper
    // one set alone.
    if (refFrom.sign() > 0 && rt::Decimal((long long)invoice.DiscountExpires) < refFrom) return false;
    if (refTo.sign() > 0 && rt::Decimal((long long)invoice.DiscountExpires) > refTo) return false;
    // An open amount of 0 with 500 of retention passes; 100 open with 500 of retention does not.
    if (l.RetentionInAging != 0 && (!openAmount.isZero() || openRetention.isZero())) return false;
    if (l.Overpayments != 0 && !VendorHasEft(invoice.VendorID)) return false;
    // Unlike the dates, a 0 in VendorTo is a real bound, and a range of 5 to 0 admits no vendor.
    if (l.SelectedVendors == 1 && (invoice.VendorID < l.VendorFrom || invoice.VendorID > l.VendorTo)) return false;
    if (l.SelectedVendors == 2 && !listHolds(l, "VendorID", invoice.VendorID, "")) return false;
    // Jobs compare as text, character by character: from "10" to "20" admits "100" and leaves out
    // "9".
    if (l.SelectedJobs == 1 && (invoice.JobID.str() < l.JobFrom.str() || invoice.JobID.str() > l.JobTo.str()))
        return false;
    if (l.SelectedJobs == 2 && !listHolds(l, "JobID", 0, invoice.JobID)) return false;
    if (l.JobNonJob == "J" && invoice.JobID.empty()) return false;
    if (l.JobNonJob == "N" && !invoice.JobID.empty()) return false;
    if (l.InvoiceType != "B" && invoice.Type != l.InvoiceType) return false;
    return true;
}

}  // namespace vlmap
