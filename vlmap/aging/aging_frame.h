#pragma once
// What the aging reports share before they print: the due-date presets, the
// selection text AgingFilter, the fill of PayablesQueue with the payments by
// check (CheckQueue), the jobs of each invoice's lines (InvoiceJobQueue) and
// the jobs met (JobQueue), the limits applied after the fill, and the rule
// that ages one entry. All of it reads the format in the APLIMITS buffer.
//
// Everything here is kept per thread, like PayablesQueue: two reports on two
// threads never share a selection or a queue.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/date.h"
#include "runtime/decimal.h"
#include "runtime/packed_fields.h"
#include "runtime/queue.h"
#include "runtime/store/file.h"
#include "runtime/text.h"
#include "vlmap/aging/payables_queue.h"

namespace vlmap {

// ---- due-date presets ------------------------------------------------------

struct DateRange {
    rt::Date from = 0;
    rt::Date to = 0;
};
// The due dates a preset stands for as of `today`: "1-30" is T-30 to T-1 ...
// "121+" day 0 to T-121; none for "User" and any other text.
std::optional<DateRange> DuePresetRange(const std::string& preset, rt::Date today);
// A format limited by due date with a preset takes the preset's range, and a
// format limited by due date is written back so that it shows the dates
// used. A format another user has locked is not written (the dates serve
// this run only); a write that fails shows the error and " Saving APLimits"
// and the run goes on. APLIMITS must be open.
void PresetDueDates(rt::Date today);

// ---- the selection ---------------------------------------------------------

// The selection of the format in the buffer, as a view filter; no fixed
// length. Every value taken from the format or its lists is a literal.
extern thread_local std::string AgingFilter;

// The limit that leads the selection, which also orders the fill's views.
enum class AgingLead { Vendors, Jobs, Periods, PayStatus };
// Builds AgingFilter from the format and its lists (LIMLIST open).
AgingLead BuildAgingFilter(rt::Date today);
rt::KeyRef AgingViewKey(AgingLead lead);

// ---- the fill --------------------------------------------------------------

// One check's payments of one invoice. The whole check number is the key,
// so two references sharing their first ten characters stay two lines.
struct CheckRow {
    std::uint32_t INVOICEID = 0;
    rt::PackedText<15> CHECKNO;
    rt::PackedDec<15, 2> RETENTION;
    rt::PackedDec<15, 2> DISCOUNT;
    rt::PackedDec<15, 2> CHECKAMOUNT;
    rt::Date CHECKDATE = 0;
    std::uint16_t FP = 0;
    // The check's first payment's co-payee and ledger transaction.
    std::uint16_t COPAYEE = 0;
    std::uint32_t GLTRANSID = 0;
};
struct InvoiceJobRow {
    rt::PackedText<10> DJQJOBID;
    std::uint32_t DJQINVOICEID = 0;
};
struct JobRow {
    rt::Text<10> JOBID;
    rt::Text<60> JOBNAME;
    bool FOUND = false;  // the job is on file
};

class CheckQueueType : public rt::Queue<CheckRow> {
public:
    CheckQueueType();
};
class InvoiceJobQueueType : public rt::Queue<InvoiceJobRow> {
public:
    InvoiceJobQueueType();
};
class JobQueueType : public rt::Queue<JobRow> {
public:
    JobQueueType();
};
extern thread_local CheckQueueType CheckQueue;
extern thread_local InvoiceJobQueueType InvoiceJobQueue;
extern thread_local JobQueueType JobQueue;

struct AgingFill {
    AgingLead lead = AgingLead::PayStatus;
    bool jobs = false;             // fill JobQueue ("Separate Reports By Job")
    bool repairDiscounts = false;  // correct API:DiscountTaken from the posted payments
    bool lineJobs = true;          // fill InvoiceJobQueue from the invoices' lines
    // Under a paid-date limit, an invoice without a posted payment in the
    // range enters no queue.
    bool paidDateAtFill = false;
    // One group of the vendors of a run printed a group at a time
    // (VendorGroups): only their invoices are read, and JobQueue keeps the
    // jobs the groups before met.
    std::vector<std::int64_t> vendors{};
    // The queue is sorted after the fill in an order that ends with the
    // invoice (invoice order 'P'), so no two entries of a vendor tie and the
    // order a group's invoices are read in does not show: they are read as
    // the vendor key's index holds them, without a sort.
    bool sortedByInvoice = false;
};

// Empties the queues and fills them through the views over APINV with
// AgingFilter (built before): one PayablesQueue entry per invoice with the
// sums of its posted payments (within a paid-date limit), one CheckQueue row
// per invoice and check, sorted by invoice and check date, one
// InvoiceJobQueue row per invoice and job of its lines. Invoices of jobs
// the manager limit leaves out are skipped.
//
// The discount repair writes API:DiscountTaken as the sum of the discounts
// of all the invoice's posted payments, only when the run saw all of them
// (no paid-date limit) and only while the invoice is as the fill read it: a
// row changed meanwhile is left as it is.
void FillPayablesQueue(const AgingFill& fill);

// ---- a group of vendors at a time -----------------------------------------

// A report whose entries print vendor by vendor (the queue sorted with the
// vendor first) need not hold the whole run's: it can fill, sort and print
// one group of vendors after the other, in the order the whole queue would
// print them. Its memory then follows the largest group, not the run.
struct VendorPlace {
    std::uint32_t id = 0;
    std::string sortName;  // as the entries' PQSORTNAME holds it
};
// `vendors`, as a fill would enter their entries, sorted (stably) as `order`
// sorts their entries and cut into groups of up to rt::kInListGroup: each
// group one INLIST of the selection.
std::vector<std::vector<std::int64_t>> VendorGroups(std::vector<VendorPlace> vendors,
                                                    const rt::QueueOrder<PayablesRow>& order);
// The vendors of the invoices AgingFilter selects (built before), added up
// by the store per vendor: only the vendors are read, not the invoices.
std::vector<VendorPlace> AgingVendors();

// Removes the entries that fail the paid-date limit (no posted payment in
// the range) or a user-defined condition of the format.
void ApplyPaidDateAndUserDefinedLimits();

// The number of distinct jobs on the lines of `invoice`, counted up to 2.
int LineJobs(std::uint32_t invoice);
// The first CheckQueue row of `invoice`, loaded into the buffer; false when none.
bool FirstCheck(std::uint32_t invoice);
// The JobQueue row of `job`, loaded into the buffer; false when none.
bool FindJob(std::string_view job);

// ---- ageing ----------------------------------------------------------------

inline constexpr int kAgingBuckets = 5;  // current, 1-30, 31-60, 61-90, over 90
// The bucket of a due date against the date `end`: before end - 90 over 90,
// before end - 60 61-90, before end - 30 31-60, before end 1-30, else current.
int DueBucket(rt::Date due, rt::Date end);
// The same as of `today`, where a blank due date is over 90.
int AgingBucket(rt::Date due, rt::Date today);

// What one entry adds to the totals. Exact decimals throughout.
struct InvoiceAge {
    rt::Decimal open, retainage, paid, discount, aged, paidCurrent, selected, netDue;
    int bucket = 0;
};
InvoiceAge AgeInvoice(const PayablesRow& q, rt::Date today, bool retentionInAging, bool subtractDiscounts);

}  // namespace vlmap
