// The open-as-of selection: the vendor pass, the retention billed (added up
// by the store per invoice billed, only the sums read), for the standard
// listing a streamed pass over the selected invoices' lines (their jobs),
// one with their payments (the replay up to the cut-off), the prune and the
// sort.
//
// Both streamed passes read one view each over every selected vendor, in
// vendor order: an invoice's rows come together, so the entry being built is
// the invoice's own, and the tables are filled apart and put into their
// queues at once (rt::Queue::assign) instead of row by row.

#include "vlmap/aging/asof_selection.h"

#include <algorithm>
#include <cstdint>
#include <deque>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "runtime/store/filter_text.h"
#include "runtime/text.h"
#include "suite/data/invoice_files.h"
#include "suite/data/jc_files.h"
#include "suite/data/local_view_manager.h"
#include "suite/data/payment_files.h"
#include "suite/data/relate.h"
#include "suite/data/report_files.h"
#include "suite/data/vendor_files.h"
#include "vlmap/frame/formats/family_fields.h"
#include "vlmap/frame/formats/format_lists.h"
#include "vlmap/frame/formats/report_globals.h"
#include "vlmap/frame/row_reads.h"

namespace vlmap {

namespace {

using Row = PayablesRow;
constexpr const char* kLimits = "APLimits";
constexpr const char* kMultiple = "Multiple";

const rt::QueueOrder<AsOfVendorRow> kVendorId{rt::ascending<&AsOfVendorRow::VQID>};
const rt::QueueOrder<AsOfVendorRow> kVendorName{rt::ascending<&AsOfVendorRow::VQSORTNAME>};
const rt::QueueOrder<InvoiceJobRow> kLineJob{rt::ascending<&InvoiceJobRow::DJQINVOICEID>};

// The retention billed against an earlier invoice by the lines of the
// selected retention invoices, by the invoice billed.
using RetentionBilled = std::unordered_map<std::uint32_t, rt::Decimal>;

std::string number(std::int64_t n) { return std::to_string(n); }

std::vector<std::int64_t> listNumbers(const char* list) {
    std::vector<std::int64_t> numbers;
    for (std::uint32_t n : ListNumbers(kLimits, APL.LimitID, list)) numbers.push_back(n);
    return numbers;
}

// The format's vendor range or list over `field`; empty for all vendors.
std::string vendorCondition(const char* field) {
    const std::string f = field;
    if (APL.SelectedVendors == 1)
        return f + ">=" + number(APL.VendorFrom) + " and " + f + "<=" + number(APL.VendorTo);
    if (APL.SelectedVendors == 2) return rt::inListText(f, listNumbers("VendorID"));
    return {};
}

std::string clipped(const auto& text) { return rt::filterText(rt::CLIP(text.str())); }

void selectVendors() {
    suite::data::LocalViewManager vendors;
    vendors.Init(Relate.APVENDOR);
    vendors.AddSortOrder(APV.key("KEYVENDORID"));
    vendors.Project({"APV:VendorID", "APV:VendorName", "APV:Phone", "APV:Active"});
    if (const std::string filter = AsOfVendorFilter(); !filter.empty()) vendors.SetFilter(filter);
    RequireRead(vendors.TryReset());
    while (RowRead(vendors.TryNext())) {
        AsOfVendorQueue.VQID = APV.VendorID;
        AsOfVendorQueue.VQNAME = APV.VendorName;
        AsOfVendorQueue.VQSORTNAME = rt::UPPER(APV.VendorName.str());
        AsOfVendorQueue.VQPHONE = APV.Phone;
        AsOfVendorQueue.VQHEADERPRINTED = 0;
        AsOfVendorQueue.add();
    }
    vendors.Kill();
    AsOfVendorQueue.sort(kVendorName);
}

// The invoice views: every selected vendor's invoices in vendor order, or
// those of a group of vendors (`group`, when not empty).
std::string invoiceViewFilter(const std::vector<std::int64_t>& group = {}) {
    std::string filter = AsOfInvoiceFilter();
    if (const std::string vendors = vendorCondition("API:VendorID"); !vendors.empty())
        filter = vendors + " and " + filter;
    if (!group.empty()) filter = rt::inListText("API:VendorID", group) + " and " + filter;
    return filter;
}

// Tells the progress of a pass at each new vendor of the selection, from
// `first` percent over `span`; false for an invoice of a vendor not
// selected (an inactive one, say).
class VendorWalk {
public:
    VendorWalk(const std::function<void(const std::string&, int)>& progress, int first, int span)
        : progress_(progress), first_(first), span_(span) {}

    bool selected(std::uint32_t vendor) {
        if (started_ && vendor == current_) return selected_;
        started_ = true;
        current_ = vendor;
        selected_ = FindAsOfVendor(vendor);
        if (selected_ && progress_) {
            const std::size_t count = AsOfVendorQueue.records();
            progress_("Retrieving Invoices for " + rt::CLIP(AsOfVendorQueue.VQNAME.str()),
                      first_ + static_cast<int>(done_++ * static_cast<std::size_t>(span_) / count));
        }
        return selected_;
    }

private:
    const std::function<void(const std::string&, int)>& progress_;
    int first_, span_;
    bool started_ = false;
    std::uint32_t current_ = 0;
    bool selected_ = false;
    std::size_t done_ = 0;
};

// The invoices of the selected vendors, for a view that joins APV.
std::string selectedInvoicesFilter() {
    std::string filter = invoiceViewFilter();
    if (const std::string vendors = AsOfVendorFilter(); !vendors.empty()) filter += " and " + vendors;
    return filter;
}

// The lines' jobs of the standard listing: the job of an invoice's lines,
// or "Multiple".
void readLineJobs(const std::vector<std::int64_t>& group, VendorWalk& walk) {
    suite::data::LocalViewManager lines;
    lines.Init(Relate.APINV, [](rt::View& v) {
        v.join(APD, APD.key("KEYINVOICEID"), {"API:InvoiceID"}, rt::View::Join::Inner);
    });
    lines.AddSortOrder(API.key("KEYVENDORID"));
    lines.Project({"API:InvoiceID", "API:VendorID", "APD:InvoiceID", "APD:JobID"});
    lines.SetFilter(invoiceViewFilter(group) + " and APD:JobID<>''");
    RequireRead(lines.TryReset());
    std::deque<InvoiceJobRow> lineJobs;
    while (RowRead(lines.TryNext())) {
        if (!walk.selected(API.VendorID)) continue;
        if (lineJobs.empty() || lineJobs.back().DJQINVOICEID != API.InvoiceID)
            lineJobs.push_back({APD.JobID, API.InvoiceID});
        else if (lineJobs.back().DJQJOBID != APD.JobID)
            lineJobs.back().DJQJOBID = kMultiple;
    }
    lines.Kill();
    AsOfLineJobQueue.assign(std::move(lineJobs));
}

// The retention the lines of the selected invoices bill, added up by the
// store per invoice billed: only the sums are read, not the lines.
RetentionBilled retentionBilled() {
    rt::View lines(API);
    lines.join(APD, APD.key("KEYINVOICEID"), {"API:InvoiceID"}, rt::View::Join::Inner)
        .join(APV, APV.key("KEYVENDORID"), {"API:VendorID"}, rt::View::Join::Inner)
        .filter(selectedInvoicesFilter() + " and APD:RecInvID<>0");
    RetentionBilled billed;
    for (const rt::View::Group& g : GroupSums(lines, {"APD:AmtRec"}, {"APD:RecInvID"}))
        billed.emplace(std::uint32_t(g.by[0]), g.sums[0]);
    return billed;
}

// The payments posted up to the cut-off taken off each invoice's amounts,
// one entry per invoice in the order read.
std::deque<Row> replayPayments(int cutOff, const std::vector<std::int64_t>& group, VendorWalk& walk) {
    suite::data::LocalViewManager payments;
    payments.Init(Relate.APINV, [](rt::View& v) { v.join(APIP, APIP.key("KEYINVOICEID"), {"API:InvoiceID"}); });
    payments.AddSortOrder(API.key("KEYVENDORID"));
    payments.Project({"API:InvoiceID", "API:VendorID", "API:BatchNo", "API:InvoiceDate", "API:InvoiceNo",
                      "API:JobID", "API:ApprovedAmount", "API:NotApproved", "API:PendingPayments",
                      "API:DiscountToBePosted", "API:Type", "API:PayStatusFlag", "API:Payments", "API:Retention",
                      "API:Discount", "API:DiscountTaken", "API:RetentionBillingsApplied", "API:RetentionToBePosted",
                      "API:PaidDate", "API:CheckNo", "API:HoldPayment", "API:HoldReason", "API:DueDate",
                      "API:DiscountExpires", "API:DisuptedReason", "API:FPPosted", "API:PrePaid", "APIP:InvoiceID",
                      "APIP:Posted", "APIP:FPPosted", "APIP:HandCheck", "APIP:AmountPaid", "APIP:Discount",
                      "APIP:RetentionPaid"});
    payments.SetFilter(invoiceViewFilter(group));
    RequireRead(payments.TryReset());
    std::deque<Row> entries;  // grows without moving the entries made
    while (RowRead(payments.TryNext())) {
        if (!walk.selected(API.VendorID)) continue;
        if (entries.empty() || entries.back().PQINVOICEID != API.InvoiceID) {
            Row q = PayableOf();
            // The vendor as the vendor pass read it.
            q.PQVENDORNAME = AsOfVendorQueue.VQNAME;
            q.PQPHONE = AsOfVendorQueue.VQPHONE;
            q.PQSORTNAME = AsOfVendorQueue.VQSORTNAME;
            q.PQAMOUNTOPEN = API.ApprovedAmount - API.Retention;
            q.PQRETENTIONOPEN = API.Retention;
            entries.push_back(std::move(q));
        }
        const bool counts = APIP.InvoiceID == API.InvoiceID && APIP.Posted == 1 && APIP.FPPosted != 0 &&
                            APIP.FPPosted <= cutOff &&
                            !(APIP.HandCheck == 1 && APIP.AmountPaid.value().isZero() &&
                              !API.RetentionToBePosted.value().isZero());
        if (!counts) continue;
        Row& q = entries.back();
        q.PQAMOUNTOPEN = q.PQAMOUNTOPEN - APIP.AmountPaid - APIP.Discount;
        q.PQRETENTIONOPEN = q.PQRETENTIONOPEN - APIP.RetentionPaid;
    }
    payments.Kill();
    return entries;
}

// Whether the entry's vendor and job meet the format's conditions, each
// vendor and job read once in the run.
class Conditions {
public:
    Conditions()
        : vendor_(VENDORUDLIMITS ? ListConditions(kLimits, APL.LimitID, "APVendorUD") : std::vector<UserCondition>{}),
          job_(JOBUDLIMITS ? ListConditions(kLimits, APL.LimitID, "JCHeaderUD") : std::vector<UserCondition>{}) {}

    bool met(const Row& q) { return vendorMeets(q.PQVENDORID) && jobMeets(q.PQJOBID.str()); }

private:
    bool vendorMeets(std::uint32_t id) {
        if (vendor_.empty()) return true;
        const auto [at, added] = vendors_.try_emplace(id, false);
        if (added) {
            APV.CLEAR();
            APV.VendorID = id;
            if (APV.GET(APV.key("KEYVENDORID")) != 0) APV.CLEAR();
            at->second = MeetsUserConditions(APV, vendor_);
        }
        return at->second;
    }
    bool jobMeets(const std::string& id) {
        if (job_.empty()) return true;
        const auto [at, added] = jobs_.try_emplace(id, false);
        if (added) {
            JCH.CLEAR();
            JCH.JobID = id;
            if (JCH.GET(JCH.key("KEYJOBID")) != 0) JCH.CLEAR();
            at->second = MeetsUserConditions(JCH, job_);
        }
        return at->second;
    }

    std::vector<UserCondition> vendor_, job_;
    std::unordered_map<std::uint32_t, bool> vendors_;
    std::unordered_map<std::string, bool> jobs_;
};

// The places in `entries` of those that meet the conditions and, with the
// retention billed taken off, still owe something.
std::vector<std::size_t> prune(std::deque<Row>& entries, const RetentionBilled& billed) {
    Conditions conditions;
    std::vector<std::size_t> kept;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        Row& q = entries[i];
        if (!conditions.met(q)) continue;
        if (const auto at = billed.find(q.PQINVOICEID); at != billed.end())
            q.PQRETENTIONOPEN = q.PQRETENTIONOPEN - at->second;
        if (!q.PQAMOUNTOPEN.value().isZero() || !q.PQRETENTIONOPEN.value().isZero()) kept.push_back(i);
    }
    return kept;
}

}  // namespace

thread_local AsOfVendorQueueType AsOfVendorQueue;
thread_local AsOfLineJobQueueType AsOfLineJobQueue;

AsOfVendorQueueType::AsOfVendorQueueType() { index(kVendorId); }
AsOfLineJobQueueType::AsOfLineJobQueueType() { index(kLineJob); }

bool FindAsOfVendor(std::uint32_t id) {
    AsOfVendorQueue.VQID = id;
    return AsOfVendorQueue.get(kVendorId);
}

bool FindAsOfLineJob(std::uint32_t invoice) {
    AsOfLineJobQueue.DJQINVOICEID = invoice;
    return AsOfLineJobQueue.get(kLineJob);
}

std::string AsOfVendorFilter() {
    std::string filter = vendorCondition("APV:VendorID");
    if (AsOfFields::skipInactiveVendors()) filter += filter.empty() ? "APV:Active=1" : " and APV:Active=1";
    return filter;
}

std::string AsOfInvoiceFilter() {
    std::string f;
    if (APL.SelectedJobs == 1)
        f += " and API:JobID>=" + clipped(APL.JobFrom) + " and API:JobID<=" + clipped(APL.JobTo);
    else if (APL.SelectedJobs == 2)
        f += " and " + rt::inListText("UPPER(API:JobID)", ListTexts(kLimits, APL.LimitID, "JobID"));
    if (APL.InvoiceType == "T")
        f += " and API:Type='T'";
    else if (APL.InvoiceType == "S")
        f += " and (API:Type='S' or API:Type='R')";
    f += " and API:FPPosted<=" + number(AsOfFields::cutOffPeriod().value().toInt());
    if (AsOfFields::accountSelection() == 1) {
        f += " and API:APAccount>=" + clipped(AsOfFields::accountFrom()) +
             " and API:APAccount<=" + clipped(AsOfFields::accountTo());
    } else if (AsOfFields::accountSelection() == 2) {
        // A trade invoice by its payables account, a subcontract one by its
        // subcontract account; a retention invoice by neither.
        const std::vector<std::string> accounts = ListTexts(kLimits, APL.LimitID, "APAccounts");
        f += " and ((API:Type='T' and " + rt::inListText("API:APAccount", accounts) + ") or (API:Type='S' and " +
             rt::inListText("API:SPAccount", accounts) + "))";
    }
    return f.substr(5);
}

namespace {

// What a run reads once: the vendors selected, each one's place in name
// order, and the retention billed.
struct AsOfRun {
    std::unordered_map<std::uint32_t, std::size_t> place;
    RetentionBilled billed;
};
AsOfRun startSelection() {
    PayablesQueue.free();
    AsOfVendorQueue.free();
    AsOfLineJobQueue.free();
    if (AsOfFields::vendorOrder() != "A" && AsOfFields::vendorOrder() != "N") AsOfFields::vendorOrder() = "A";
    selectVendors();
    AsOfRun s;
    for (std::size_t i = 1; AsOfVendorQueue.get(i); ++i) s.place.emplace(AsOfVendorQueue.VQID, i);
    s.billed = retentionBilled();
    return s;
}

PayablesSortChoice sortChoice() {
    return {.report = PayablesSort::OpenAsOf,
            .vendorOrder = AsOfFields::vendorOrder().str()[0],
            .invoiceOrder = APL.InvoicePrintOrder.str().empty() ? ' ' : APL.InvoicePrintOrder.str()[0]};
}

// The entries of the vendors of `group` (every selected vendor when empty)
// into PayablesQueue, sorted.
void selectGroup(const std::vector<std::int64_t>& group, const AsOfRun& run, VendorWalk& jobsWalk,
                 VendorWalk& paymentsWalk) {
    PayablesQueue.free();
    AsOfLineJobQueue.free();
    const int cutOff = static_cast<int>(AsOfFields::cutOffPeriod().value().toInt());
    if (APL.ReportFormat == "St") readLineJobs(group, jobsWalk);
    std::deque<Row> entries = replayPayments(cutOff, group, paymentsWalk);
    const std::vector<std::size_t> kept = prune(entries, run.billed);

    // Entered by vendor name, each vendor's invoices as read: the order an
    // invoice order the sort does not know leaves. The kept entries' order
    // is sorted first; the queue then takes the entries where they stand.
    std::vector<std::pair<std::size_t, std::size_t>> byVendor;  // the vendor's place, the entry
    byVendor.reserve(kept.size());
    for (std::size_t i : kept) byVendor.emplace_back(run.place.at(entries[i].PQVENDORID), i);
    std::sort(byVendor.begin(), byVendor.end());
    std::vector<std::size_t> order;
    order.reserve(byVendor.size());
    for (const auto& at : byVendor) order.push_back(at.second);
    PayablesQueue.assign(std::move(entries), order);
    SortPayablesQueue(sortChoice());
}

}  // namespace

void SelectOpenAsOf(const std::function<void(const std::string&, int)>& progress) {
    const AsOfRun run = startSelection();
    VendorWalk jobs(progress, 0, 50), payments(progress, 50, 50);
    selectGroup({}, run, jobs, payments);
}

void SelectOpenAsOfByVendors(const std::function<void(const std::string&, int)>& progress,
                             const std::function<void()>& print) {
    const AsOfRun run = startSelection();
    std::vector<VendorPlace> vendors;
    vendors.reserve(AsOfVendorQueue.records());
    for (std::size_t i = 1; AsOfVendorQueue.get(i); ++i)
        vendors.push_back({AsOfVendorQueue.VQID, AsOfVendorQueue.VQSORTNAME.str()});
    const std::vector<std::vector<std::int64_t>> groups = VendorGroups(std::move(vendors), PayablesOrder(sortChoice()));
    const std::function<void(const std::string&, int)> quiet;
    VendorWalk jobs(quiet, 0, 0), payments(progress, 0, 100);
    for (const std::vector<std::int64_t>& group : groups) {
        selectGroup(group, run, jobs, payments);
        print();
    }
    PayablesQueue.free();
    AsOfLineJobQueue.free();
}

}  // namespace vlmap
