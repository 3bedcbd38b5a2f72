// The aging reports' fill of PayablesQueue, the limits applied after it and
// the ageing of one entry.

#include <algorithm>
#include <initializer_list>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "runtime/store/filter_text.h"
#include "suite/data/invoice_files.h"
#include "suite/data/jc_files.h"
#include "suite/data/local_view_manager.h"
#include "suite/data/payment_files.h"
#include "suite/data/relate.h"
#include "suite/data/report_files.h"
#include "suite/data/vendor_files.h"
#include "vlmap/aging/aging_frame.h"
#include "vlmap/aging/manager_limit.h"
#include "vlmap/frame/formats/format_lists.h"
#include "vlmap/frame/formats/report_globals.h"
#include "vlmap/frame/row_reads.h"

namespace vlmap {

namespace {

using Check = CheckRow;
using InvoiceJob = InvoiceJobRow;
const rt::QueueOrder<Check> kCheckKey{rt::ascending<&Check::INVOICEID>, rt::ascending<&Check::CHECKNO>};
const rt::QueueOrder<Check> kCheckOrder{rt::ascending<&Check::INVOICEID>, rt::ascending<&Check::CHECKDATE>};
const rt::QueueOrder<Check> kChecksOf{rt::ascending<&Check::INVOICEID>};
const rt::QueueOrder<InvoiceJob> kInvoiceJob{rt::ascending<&InvoiceJob::DJQINVOICEID>,
                                             rt::ascending<&InvoiceJob::DJQJOBID>};
const rt::QueueOrder<InvoiceJob> kJobsOf{rt::ascending<&InvoiceJob::DJQINVOICEID>};
const rt::QueueOrder<JobRow> kJob{rt::ascending<&JobRow::JOBID>};

constexpr const char* kLimits = "APLimits";

// The fields the selection may name, which both views read.
const std::vector<std::string> kFilterFields{
    "API:InvoiceID",   "API:VendorID",  "API:PayStatusFlag", "API:PendingPayments", "API:RetentionToBePosted",
    "API:FPPosted",    "API:JobID",     "API:Type",          "API:HoldPayment",     "API:CheckNo",
    "API:InvoiceDate", "API:DueDate",   "API:APAccount",     "APV:Type"};

// The filter's fields and `more`.
std::vector<std::string> fieldsAnd(std::initializer_list<const char*> more) {
    std::vector<std::string> fields = kFilterFields;
    fields.insert(fields.end(), more.begin(), more.end());
    return fields;
}

// What the discount repair compares: the invoice's payment figures as the
// fill read them. Any posting in between changes one of them.
struct PaymentFigures {
    rt::Decimal payments, discountTaken, pending, discountToBePosted;
    std::string status;
    bool operator==(const PaymentFigures&) const = default;
};
PaymentFigures figuresOf(const APINVRecord& r) {
    return {r.Payments.value(), r.DiscountTaken.value(), r.PendingPayments.value(), r.DiscountToBePosted.value(),
            r.PayStatusFlag.str()};
}

bool paidDateLimit() { return APL.DateLimitType == "P" && APL.SelectedDates == 1; }
bool paidInRange(rt::Date paid) { return paid >= APL.DateFrom && paid <= APL.DateTo; }

// Invoice `invoice` has a posted payment within the paid-date limit. Reads
// APINVPMT apart: the buffer is as it was.
bool paidWithin(std::uint32_t invoice) {
    const APINVPMTRecord was = APIP;
    APIP.CLEAR();
    APIP.InvoiceID = invoice;
    const rt::KeyRef key = APIP.key("KEYINVOICEID");
    bool found = false;
    RequireRead(APIP.SET(key, key));
    while (!found && RowRead(APIP.NEXT()) && APIP.InvoiceID == invoice)
        found = APIP.FPPosted != 0 && paidInRange(APIP.PaidDate);
    static_cast<APINVPMTRecord&>(APIP) = was;
    return found;
}

void enterJob(std::string_view job) {
    if (FindJob(job)) return;
    JobQueue.JOBNAME = "";
    JobQueue.FOUND = false;
    if (!job.empty()) {
        JCH.CLEAR();
        JCH.JobID = job;
        JobQueue.FOUND = JCH.GET(JCH.key("KEYJOBID")) == 0;
        if (JobQueue.FOUND) JobQueue.JOBNAME = JCH.JobName;
    }
    JobQueue.add();
}

using Payment = APINVPMTRecord;

rt::Decimal decimalOf(rt::DecimalUnits u) { return rt::Decimal::fromUnits(u.units, u.places); }

// The invoice's payment figures as the row holds them.
PaymentFigures figuresOf(const rt::View::Row& row) {
    return {decimalOf(row.get(API, &APINVRecord::Payments)), decimalOf(row.get(API, &APINVRecord::DiscountTaken)),
            decimalOf(row.get(API, &APINVRecord::PendingPayments)),
            decimalOf(row.get(API, &APINVRecord::DiscountToBePosted)),
            std::string(row.get(API, &APINVRecord::PayStatusFlag))};
}

// The row's posted payment, into the entry in the buffer and its check's row.
void takePayment(const rt::View::Row& row, bool subtractDiscounts) {
    const rt::DecimalUnits paid = row.get(APIP, &Payment::AmountPaid);
    const rt::DecimalUnits retention = row.get(APIP, &Payment::RetentionPaid);
    const rt::DecimalUnits discount = row.get(APIP, &Payment::Discount);
    PayablesQueue.PQAPIPAMOUNT += paid;
    PayablesQueue.PQAPIPRETENTION += retention;
    PayablesQueue.PQAPIPDISCOUNT += discount;
    const rt::Decimal amount = subtractDiscounts ? decimalOf(paid) : decimalOf(paid) + decimalOf(discount);
    CheckQueue.INVOICEID = row.get(APIP, &Payment::InvoiceID);
    CheckQueue.CHECKNO = row.get(APIP, &Payment::CheckNumber);
    if (CheckQueue.get(kCheckKey)) {
        CheckQueue.RETENTION += retention;
        CheckQueue.DISCOUNT += discount;
        CheckQueue.CHECKAMOUNT += amount;
        (void)CheckQueue.put();
        return;
    }
    CheckQueue.RETENTION = retention;
    CheckQueue.DISCOUNT = discount;
    CheckQueue.CHECKAMOUNT = amount;
    CheckQueue.CHECKDATE = row.get(APIP, &Payment::PaidDate);
    CheckQueue.FP = row.get(APIP, &Payment::FPPosted);
    CheckQueue.COPAYEE = row.get(APIP, &Payment::CoPayee);
    CheckQueue.GLTRANSID = row.get(APIP, &Payment::GLTID);
    CheckQueue.add();
}

// Writes the discount taken of the invoices whose stored figure disagrees
// with their posted payments, each only while it is as the fill read it.
void repairDiscounts(const std::vector<std::pair<std::uint32_t, PaymentFigures>>& stale) {
    for (const auto& [invoice, read] : stale) {
        if (!FindPayable(invoice)) continue;
        API.CLEAR();
        API.InvoiceID = invoice;
        if (API.GET(API.key("KEYINVOICEID")) != 0 || figuresOf(API) != read) continue;
        API.DiscountTaken = PayablesQueue.PQAPIPDISCOUNT;
        API.PUT();
    }
}

// The selection of a fill: AgingFilter, and the group of vendors it reads.
std::string fillFilter(const AgingFill& fill) {
    if (fill.vendors.empty()) return AgingFilter;
    return "(" + AgingFilter + ") and " + rt::inListText("API:VendorID", fill.vendors);
}

// The invoices entered, in number order.
std::vector<std::int64_t> enteredInvoices() {
    std::vector<std::int64_t> invoices;
    invoices.reserve(PayablesQueue.records());
    for (std::size_t i = 1; i <= PayablesQueue.records(); ++i) invoices.push_back(PayablesQueue.at(i).PQINVOICEID);
    std::sort(invoices.begin(), invoices.end());
    return invoices;
}

// How many invoices' lines one reading asks for: one list of that many
// seeks in the lines' invoice key. A shorter last slice repeats its last
// invoice up to the size, so every slice is the same statement, prepared
// once for the connection.
constexpr std::size_t kLineSlice = 1024;

// The jobs of the entered invoices' lines, read by their invoices a slice at
// a time: each line found through the lines' invoice key, where a view of
// the selection joined to its lines read every selected invoice again.
void fillInvoiceJobs() {
    std::vector<std::int64_t> invoices = enteredInvoices();
    if (invoices.empty()) return;
    invoices.resize((invoices.size() + kLineSlice - 1) / kLineSlice * kLineSlice, invoices.back());
    suite::data::LocalViewManager lines;
    lines.Init(Relate.APDETAIL, [](rt::View& v) { v.readsAll(); });
    lines.AddSortOrder(APD.key("KEYINVOICEID"));
    lines.Project({"APD:InvoiceID", "APD:JobID"});
    for (auto first = invoices.begin(); first != invoices.end(); first += kLineSlice) {
        lines.SetFilter(rt::inListOf("APD:InvoiceID", {first, first + kLineSlice}));
        RequireRead(lines.TryReset());
        while (RowRead(lines.TryNext())) {
            if (APD.JobID.empty()) continue;
            InvoiceJobQueue.DJQINVOICEID = APD.InvoiceID;
            InvoiceJobQueue.DJQJOBID = APD.JobID;
            if (!InvoiceJobQueue.get(kInvoiceJob)) InvoiceJobQueue.add();
        }
    }
    lines.Kill();
    InvoiceJobQueue.sort(kInvoiceJob);
}

// The order a group of vendors is read in: by vendor, then as `key` orders
// the whole run's reading. Each vendor's rows so come as that reading meets
// them, and the queue's sort, stable and vendor first, keeps them so among
// equals; SQLite walks the vendor key in order and sorts each vendor's rows
// alone rather than the group's.
std::string groupOrder(rt::KeyRef key) {
    std::string order = "+API:VendorID";
    const rt::KeyDecl& k = key.declaration->keys()[std::size_t(key.index)];
    for (std::size_t c = 0; c < k.fields.size(); ++c) {
        const std::string name = "API:" + key.declaration->fields()[std::size_t(k.fields[c])].name;
        order += std::string(",") + (k.descending[c] ? "-" : "+") + (k.nocase ? "UPPER(" + name + ")" : name);
    }
    return order;
}

}  // namespace

thread_local CheckQueueType CheckQueue;
thread_local InvoiceJobQueueType InvoiceJobQueue;
thread_local JobQueueType JobQueue;

CheckQueueType::CheckQueueType() { index(kCheckKey); }
InvoiceJobQueueType::InvoiceJobQueueType() { index(kInvoiceJob); }
JobQueueType::JobQueueType() { index(kJob); }

void FillPayablesQueue(const AgingFill& fill) {
    PayablesQueue.free();
    CheckQueue.free();
    InvoiceJobQueue.free();
    if (fill.vendors.empty()) JobQueue.free();
    const bool limited = paidDateLimit();
    const bool subtractDiscounts = APL.SelectedCostCodes != 0;

    suite::data::LocalViewManager payables;
    payables.Init(Relate.APINV, [](rt::View& v) {
        v.join(APV, APV.key("KEYVENDORID"), {"API:VendorID"});
        v.join(APIP, APIP.key("KEYINVOICEID"), {"API:InvoiceID"});
        v.readsAll();  // every row, in one sort when read in a read group
    });
    if (fill.vendors.empty()) {
        payables.AddSortOrder(AgingViewKey(fill.lead));
    } else {
        payables.AddSortOrder(rt::KeyRef{});
        payables.AppendOrder(fill.sortedByInvoice ? std::string("+API:VendorID") : groupOrder(AgingViewKey(fill.lead)));
    }
    payables.Project(fieldsAnd({"API:BatchNo", "API:InvoiceNo", "API:ApprovedAmount", "API:NotApproved",
                                "API:DiscountToBePosted", "API:Payments", "API:Retention", "API:Discount",
                                "API:DiscountTaken", "API:RetentionBillingsApplied", "API:PaidDate", "API:HoldReason",
                                "API:DiscountExpires", "API:DisuptedReason", "API:PrePaid", "API:VoidInvoiceID",
                                "API:VoidReason", "APV:VendorName", "APV:Phone", "APIP:InvoiceID", "APIP:PaidDate",
                                "APIP:FPPosted", "APIP:CheckNumber", "APIP:AmountPaid", "APIP:Discount",
                                "APIP:RetentionPaid", "APIP:CoPayee", "APIP:GLTID", "API:CostCode", "API:BackCharged",
                                "API:FPPostedLabel", "API:PurchaseOrderID", "API:BackChargeAccount"}));
    payables.SetFilter(fillFilter(fill));

    // The invoice being read (its rows come together), as read, and whether
    // the manager limit admits it. Its entry is made from its first row and
    // stands in the queue's buffer while its payments add to it; it is
    // entered after its last row.
    std::uint32_t current = 0;
    bool admitted = false;
    PaymentFigures asRead;
    rt::Decimal discounts;
    std::vector<std::pair<std::uint32_t, PaymentFigures>> stale;
    auto closeInvoice = [&] {
        if (current == 0 || !admitted) return;
        PayablesQueue.add();
        if (fill.repairDiscounts && !limited && discounts != asRead.discountTaken) stale.emplace_back(current, asRead);
    };
    RequireRead(payables.TryRead([&](const rt::View::Row& row) {
        const std::uint32_t invoice = row.get(API, &APINVRecord::InvoiceID);
        if (invoice != current) {
            closeInvoice();
            current = invoice;
            admitted = ManagerAdmitsJob(std::string(row.get(API, &APINVRecord::JobID))) &&
                       !(limited && fill.paidDateAtFill && !paidWithin(current));
            if (!admitted) return;
            if (fill.repairDiscounts) {
                asRead = figuresOf(row);
                discounts = rt::Decimal();
            }
            static_cast<PayablesRow&>(PayablesQueue) = PayableOf(row);
            if (fill.jobs) enterJob(PayablesQueue.PQJOBID);
        }
        if (!admitted) return;
        if (row.get(APIP, &Payment::FPPosted) == 0 || row.get(APIP, &Payment::InvoiceID) != invoice) return;
        if (fill.repairDiscounts) discounts += decimalOf(row.get(APIP, &Payment::Discount));
        if (limited && !paidInRange(row.get(APIP, &Payment::PaidDate))) return;
        takePayment(row, subtractDiscounts);
    }));
    closeInvoice();
    payables.Kill();

    if (fill.repairDiscounts) {
        for (std::size_t i = 1; PayablesQueue.get(i); ++i)
            if (PayablesQueue.PQAPIPDISCOUNT.value() != PayablesQueue.PQDISCOUNTTAKEN.value()) {
                PayablesQueue.PQDISCOUNTTAKEN = PayablesQueue.PQAPIPDISCOUNT;
                (void)PayablesQueue.put();
            }
        repairDiscounts(stale);
    }
    if (fill.lineJobs) fillInvoiceJobs();
    CheckQueue.sort(kCheckOrder);
}

std::vector<std::vector<std::int64_t>> VendorGroups(std::vector<VendorPlace> vendors,
                                                    const rt::QueueOrder<PayablesRow>& order) {
    // Each vendor compared as an entry of its own would be: its vendor
    // fields set, the rest as every other's.
    std::vector<decltype(PayablesRow::PQSORTNAME)> names;
    names.reserve(vendors.size());
    for (const VendorPlace& v : vendors) names.emplace_back(v.sortName);
    std::vector<std::size_t> places(vendors.size());
    for (std::size_t i = 0; i < places.size(); ++i) places[i] = i;
    PayablesRow a, b;
    std::stable_sort(places.begin(), places.end(), [&](std::size_t x, std::size_t y) {
        a.PQVENDORID = vendors[x].id;
        a.PQSORTNAME = names[x];
        b.PQVENDORID = vendors[y].id;
        b.PQSORTNAME = names[y];
        for (const rt::QueueKey<PayablesRow>& k : order)
            if (const int c = k.compare(a, b)) return k.descending ? c > 0 : c < 0;
        return false;
    });
    std::vector<std::vector<std::int64_t>> groups;
    for (std::size_t i = 0; i < places.size(); ++i) {
        if (i % rt::kInListGroup == 0) groups.emplace_back();
        groups.back().push_back(vendors[places[i]].id);
    }
    return groups;
}

std::vector<VendorPlace> AgingVendors() {
    rt::View invoices(API);
    invoices.join(APV, APV.key("KEYVENDORID"), {"API:VendorID"}).filter(AgingFilter);
    std::unordered_map<std::uint32_t, std::string> names;
    for (const rt::View::Group& g : GroupSums(invoices, {"API:ApprovedAmount"}, {"API:VendorID"}))
        names.emplace(static_cast<std::uint32_t>(g.by[0]), std::string());
    // Their names, one pass over the vendors' two fields; a vendor not on
    // file sorts by a blank name, as its entries would.
    suite::data::LocalViewManager vendors;
    vendors.Init(Relate.APVENDOR);
    vendors.AddSortOrder(APV.key("KEYVENDORID"));
    vendors.Project({"APV:VendorID", "APV:VendorName"});
    RequireRead(vendors.TryReset());
    while (RowRead(vendors.TryNext()))
        if (const auto at = names.find(APV.VendorID); at != names.end()) at->second = rt::UPPER(APV.VendorName.str());
    vendors.Kill();
    std::vector<VendorPlace> places;
    places.reserve(names.size());
    for (auto& [id, name] : names) places.push_back({id, std::move(name)});
    // The order the vendors' entries would be entered in does not matter:
    // ties under the vendor fields of a report's order are one vendor.
    std::sort(places.begin(), places.end(), [](const VendorPlace& x, const VendorPlace& y) { return x.id < y.id; });
    return places;
}

void ApplyPaidDateAndUserDefinedLimits() {
    const bool limited = paidDateLimit();
    const std::vector<UserCondition> vendor =
        VENDORUDLIMITS ? ListConditions(kLimits, APL.LimitID, "APVendorUD") : std::vector<UserCondition>{};
    const std::vector<UserCondition> job =
        JOBUDLIMITS ? ListConditions(kLimits, APL.LimitID, "JCHeaderUD") : std::vector<UserCondition>{};
    if (!limited && vendor.empty() && job.empty()) return;
    auto meets = [&] {
        if (!vendor.empty()) {
            APV.CLEAR();
            APV.VendorID = PayablesQueue.PQVENDORID;
            if (APV.GET(APV.key("KEYVENDORID")) != 0) APV.CLEAR();
            if (!MeetsUserConditions(APV, vendor)) return false;
        }
        if (!job.empty()) {
            JCH.CLEAR();
            JCH.JobID = PayablesQueue.PQJOBID;
            if (JCH.GET(JCH.key("KEYJOBID")) != 0) JCH.CLEAR();
            if (!MeetsUserConditions(JCH, job)) return false;
        }
        return true;
    };
    for (std::size_t i = PayablesQueue.records(); i >= 1; --i) {
        if (!PayablesQueue.get(i)) continue;
        if ((limited && !paidWithin(PayablesQueue.PQINVOICEID)) || !meets()) (void)PayablesQueue.remove();
    }
}

int LineJobs(std::uint32_t invoice) {
    InvoiceJobQueue.DJQINVOICEID = invoice;
    if (!InvoiceJobQueue.get(kJobsOf)) return 0;
    const std::size_t first = InvoiceJobQueue.pointer();
    return InvoiceJobQueue.get(first + 1) && InvoiceJobQueue.DJQINVOICEID == invoice ? 2 : 1;
}

bool FirstCheck(std::uint32_t invoice) {
    CheckQueue.INVOICEID = invoice;
    return CheckQueue.get(kChecksOf);
}

bool FindJob(std::string_view job) {
    JobQueue.JOBID = job;
    return JobQueue.get(kJob);
}

int DueBucket(rt::Date due, rt::Date end) {
    if (due < end - 90) return 4;
    if (due < end - 60) return 3;
    if (due < end - 30) return 2;
    return due < end ? 1 : 0;
}

int AgingBucket(rt::Date due, rt::Date today) { return due == 0 ? 4 : DueBucket(due, today); }

InvoiceAge AgeInvoice(const PayablesRow& q, rt::Date today, bool retentionInAging, bool subtractDiscounts) {
    InvoiceAge a;
    const rt::Decimal paidOff = q.PQAPIPAMOUNT + q.PQAPIPDISCOUNT;
    a.open = q.PQAPPROVEDAMOUNT - q.PQRETENTIONBILLINGSAPPLIED - paidOff;
    a.retainage = q.PQRETENTION - q.PQRETENTIONBILLINGSAPPLIED;
    a.paid = paidOff + q.PQAPIPRETENTION;
    if ((a.open.isZero() && q.PQPENDINGPAYMENTS.value().isZero()) || q.PQDISCOUNTEXPIRES < today)
        a.discount = q.PQDISCOUNTTOBEPOSTED;
    else
        a.discount = q.PQDISCOUNT - q.PQAPIPDISCOUNT;
    a.aged = q.PQAPPROVEDAMOUNT - paidOff -
             (retentionInAging ? q.PQRETENTIONBILLINGSAPPLIED.value() : q.PQRETENTION.value());
    a.bucket = AgingBucket(q.PQDUEDATE, today);
    a.paidCurrent = q.PQPAYMENTS + q.PQDISCOUNTTAKEN;
    if (retentionInAging) a.paidCurrent = a.paidCurrent + q.PQRETENTIONBILLINGSAPPLIED;
    a.selected = q.PQPENDINGPAYMENTS;
    if (q.PQPAYSTATUSFLAG != "U") a.selected = a.selected + q.PQRETENTIONTOBEPOSTED;
    a.netDue = a.open - a.retainage;
    if (subtractDiscounts) a.netDue = a.netDue - a.discount;
    return a;
}

}  // namespace vlmap
