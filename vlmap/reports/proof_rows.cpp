/*
 * Builds the ordered list of batch invoices for the proof and works out their duplicate and
 * overpayment findings. SelectProofRows walks the tagged batches, tests each invoice against the
 * format held in APL, which must be loaded beforehand, and returns one row per invoice that
 * passes. ProofChecks reads a vendor's invoices or a job's cost lines on first request and reuses
 * them, so one instance keeps seeing them as they stood then. Reads go through shared global
 * record buffers, so a call here overwrites what APV, APB, APIB, JCH or LL held.
 */
#include "vlmap/reports/proof_rows.h"

#include <algorithm>

#include "suite/data/globals.h"
#include "suite/data/globals_queues.h"
#include "suite/data/jc_files.h"
#include "suite/data/report_files.h"
#include "suite/data/vendor_files.h"
#include "suite/misc/field_editors.h"
#include "vlmap/frame/formats/format_lists.h"
#include "vlmap/frame/row_reads.h"

namespace vlmap::reports {

namespace {

constexpr const char* kLimitsTag = "APLimits";

std::string currency(const rt::Decimal& value) { return rt::CLIP(EDITCURRENCY(value, "Amount", "")); }
std::string number(std::uint64_t n) { return std::to_string(n); }

// The format's user-defined conditions on vendors and jobs.
struct Conditions {
    std::vector<UserCondition> vendors, jobs;
};

Conditions readConditions() {
    Conditions conditions;
    // Clearing first leaves the remaining key fields blank, so the scan starts at the front of
    // this format's limits; it ends at the first row with another tag or id.
    LL.CLEAR();
    LL.LimitFile = kLimitsTag;
    LL.LimitID = APL.LimitID;
    const rt::KeyRef key = LL.key("KEYLIMIT");
    RequireRead(LL.SET(key, key));
    while (RowRead(LL.NEXT()) && LL.LimitFile == kLimitsTag && LL.LimitID == APL.LimitID) {
        if (LL.LimitType == "APVendorUD") conditions.vendors.push_back({LL.NumericValue, LL.StringValue.str()});
        if (LL.LimitType == "JCHeaderUD") conditions.jobs.push_back({LL.NumericValue, LL.StringValue.str()});
    }
    return conditions;
}

// The batch invoice in APIB's buffer is one the format selects.
bool selected(const Conditions& conditions) {
    // 1 means an inclusive range and 2 a stored list; other values leave vendors unrestricted.
    // With a range of 100 to 200, vendor 200 passes and 201 does not. Jobs follow the same scheme.
    if (APL.SelectedVendors == 1 && (APIB.VendorID < APL.VendorFrom || APIB.VendorID > APL.VendorTo)) return false;
    if (APL.SelectedVendors == 2 && !ListHoldsNumber(kLimitsTag, APL.LimitID, "VendorID", APIB.VendorID)) return false;
    if (!APIB.JobID.empty()) {
        if (APL.SelectedJobs == 1 && (APIB.JobID < APL.JobFrom || APL.JobTo < APIB.JobID)) return false;
        if (APL.SelectedJobs == 2 && !ListHoldsText(kLimitsTag, APL.LimitID, "JobID", APIB.JobID.str())) return false;
    } else if (APL.NonJob == 0) {
        // An invoice without a job skips the job range and list; NonJob alone decides whether it
        // stays.
        return false;
    }
    if (APL.SelectedRef == 1 &&
        (rt::Decimal(APIB.InvoiceID) < APL.RefFrom.value() || rt::Decimal(APIB.InvoiceID) > APL.RefTo.value()))
        return false;
    if ((APL.InvoiceType == "T" || APL.InvoiceType == "S") && APIB.Type != APL.InvoiceType) return false;
    if (!conditions.vendors.empty()) {
        // The vendor is read only when there are conditions to test, so callers can't count on APV
        // being filled after this check.
        ReadProofVendor(APIB.VendorID);
        if (!MeetsUserConditions(APV, conditions.vendors)) return false;
    }
    if (!conditions.jobs.empty()) {
        // For an invoice without a job, the job conditions are tested against the cleared record,
        // not the job of an earlier invoice.
        JCH.CLEAR();
        if (!APIB.JobID.empty()) {
            JCH.JobID = APIB.JobID;
            JCH.GET(JCH.key("KEYJOBID"));
        }
        if (!MeetsUserConditions(JCH, conditions.jobs)) return false;
    }
    return true;
}

}  // namespace

void ReadProofVendor(std::uint32_t vendor) {
    APV.CLEAR();
    APV.VendorID = vendor;
    // A failed read leaves a blank vendor, so an earlier vendor's name can't carry over into the
    // row.
    if (APV.GET(APV.key("KEYVENDORID")) != 0) APV.CLEAR();
}

std::vector<ProofRow> SelectProofRows() {
    std::vector<ProofRow> rows;
    const Conditions conditions = readConditions();
    for (std::size_t tag = 1; TAGQUE.get(tag); ++tag) {
        const std::uint32_t batch = TAGQUE.TAGQUE;
        APB.CLEAR();
        APB.BatchID = static_cast<std::uint16_t>(batch);
        if (APB.GET(APB.key("KEYBATCHID")) != 0) APB.CLEAR();
        APIB.CLEAR();
        APIB.BatchNo = number(batch);
        const rt::KeyRef key = APIB.key("KEYBATCHNO");
        RequireRead(APIB.SET(key, key));
        // Counts selected invoices only and restarts for each batch: if the second of three is
        // rejected, the others get entries 1 and 2.
        int running = 0;
        // The loop depends on APIB's position and buffer, so nothing called inside it may read
        // through APIB.
        while (RowRead(APIB.NEXT()) && APIB.BatchNo == number(batch)) {
            if (!selected(conditions)) continue;
            ReadProofVendor(APIB.VendorID);
            rows.push_back({APV.VendorName.str(), APIB.VendorID, ++running, APIB.InvoiceID, APIB.BatchNo.str(),
                            "Batch (" + APIB.BatchNo.str() + ") " + APB.Description.str()});
        }
    }
    // Entry order interleaves batches, since entries restart in each: batches with 2 and 1
    // invoices give 1, 1, 2. The stable sort keeps tagging order among equals, and any other
    // PrintOrder leaves the rows as read.
    if (APL.PrintOrder == "E")
        std::stable_sort(rows.begin(), rows.end(), [](auto& a, auto& b) { return a.entry < b.entry; });
    else if (APL.PrintOrder == "V")
        std::stable_sort(rows.begin(), rows.end(), [](auto& a, auto& b) { return a.vendorName < b.vendorName; });
    return rows;
}

const ProofChecks::VendorInvoices& ProofChecks::invoicesOf(std::uint32_t vendor) {
    auto [at, added] = vendorInvoices_.try_emplace(vendor);
    // An existing entry means the vendor was already read, even if no invoices were found.
    if (!added) return at->second;
    APIB1.CLEAR();
    APIB1.VendorID = vendor;
    const rt::KeyRef batchKey = APIB1.key("KEYVENDORID");
    RequireRead(APIB1.SET(batchKey, batchKey));
    while (RowRead(APIB1.NEXT()) && APIB1.VendorID == vendor)
        at->second.batches.push_back({APIB1.InvoiceID, APIB1.InvoiceNo.str(), APIB1.ApprovedAmount.value(),
                                      APIB1.Posted != 0, APIB1.FPPosted, APIB1.BatchNo.str()});
    API.CLEAR();
    API.VendorID = vendor;
    const rt::KeyRef postedKey = API.key("KEYVENDORID");
    RequireRead(API.SET(postedKey, postedKey));
    while (RowRead(API.NEXT()) && API.VendorID == vendor)
        at->second.posted.push_back(
            {API.InvoiceID, API.InvoiceNo.str(), API.ApprovedAmount.value(), true, API.FPPosted, ""});
    return at->second;
}

std::vector<std::string> ProofChecks::Duplicates(const APINVBRecord& invoice) {
    std::vector<std::string> findings;
    const VendorInvoices& known = invoicesOf(invoice.VendorID);
    const std::string no = invoice.InvoiceNo.str();
    const rt::Decimal amount = invoice.ApprovedAmount.value();
    const bool numbers = APL.DuplicateNumber == 1, amounts = APL.DuplicateAmount == 1;
    for (const Known& other : known.batches) {
        const bool sameNumber = numbers && !other.number.empty() && other.number == no;
        const bool sameAmount = amounts && other.amount == amount;
        // The invoice is itself among its vendor's batch invoices, so its own id is passed over.
        if (other.id == invoice.InvoiceID || (!sameNumber && !sameAmount)) continue;
        const std::string where = other.posted ? "at Reference# " + number(other.id) + ", FP " + number(other.period)
                                               : "in Batch# " + other.batch + " at Reference# " + number(other.id);
        if (sameNumber) findings.push_back("Duplicate invoice number " + where);
        if (sameAmount)
            findings.push_back("Duplicate invoice amount " + where +
                               (other.posted ? ", in the Amount of " : " in the Amount of ") + currency(other.amount));
    }
    for (const Known& other : known.posted) {
        // Blank invoice numbers never count as duplicates. One invoice matching on both number and
        // amount yields two findings.
        const bool sameNumber = numbers && !other.number.empty() && other.number == no;
        const bool sameAmount = amounts && other.amount == amount;
        if (!sameNumber && !sameAmount) continue;
        const std::string where = "at Reference# " + number(other.id) + ", FP " + number(other.period);
        if (sameNumber) findings.push_back("Duplicate invoice number " + where);
        if (sameAmount) findings.push_back("Duplicate invoice amount " + where + ", in the Amount of " + currency(other.amount));
    }
    return findings;
}

const std::vector<ProofChecks::CostLine>& ProofChecks::costLines(const std::string& job) {
    auto [at, added] = costLines_.try_emplace(job);
    if (!added) return at->second;
    JCC.CLEAR();
    JCC.JobID = job;
    const rt::KeyRef key = JCC.key("KEYJOBID");
    RequireRead(JCC.SET(key, key));
    while (RowRead(JCC.NEXT()) && JCC.JobID == job)
        at->second.push_back({JCC.EntryMask.padded(), JCC.CurrentBudget.value(), JCC.CostToDate.value()});
    return at->second;
}

std::string ProofChecks::Overpayment(const std::string& job, const rt::Text<14>& code, const rt::Decimal& amount,
                                     bool subcontracts) {
    const std::string mask = code.padded();
    // Looks for an S from the last position of the cost code onward; with a length of 5 the search
    // starts at index 4. The max keeps a length of 0 from wrapping below zero.
    if (subcontracts && mask.find('S', std::max<std::size_t>(COSTCODELEN(), 1) - 1) == std::string::npos) return {};
    std::string note;
    for (const CostLine& line : costLines(job))
        if (line.mask == mask && line.toDate + amount > line.budget)
            note = "Subcontract overpaid by " + currency(line.toDate + amount - line.budget);
    return note;
}

std::string ProofChecks::SubcontractOverpayment(const APINVBRecord& invoice) {
    // The running sum per job and cost code lets earlier invoices count against the budget before
    // they reach cost to date. With a budget of 1000 and 600 to date, invoices of 300 and 200 give
    // no note, then one for 100. Call this once per invoice, in print order, as a repeated call
    // adds the amount again.
    rt::Decimal& sofar = subcontracts_[{invoice.JobID.str(), invoice.CostCode.str()}];
    sofar += invoice.ApprovedAmount;
    return Overpayment(invoice.JobID.str(), invoice.CostCode, sofar, true);
}

}  // namespace vlmap::reports
