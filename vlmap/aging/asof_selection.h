#pragma once
// The open-as-of selection: the posted invoices of the format in the APLIMITS
// buffer that were still open at the end of its cut-off period (AsOfFields::
// cutOffPeriod), with what was owed on them then, one PayablesQueue entry
// each, sorted for printing.
//
// An invoice is open as of the cut-off when it was posted in that period or
// before, passes the format's vendors, jobs, accounts and invoice types and
// its user-defined conditions, and still has a net amount or retention
// after the payments posted up to the cut-off (a check voided later still
// counts as paid then; one voided by then nets to nothing) and the
// retention billed on retention invoices of those periods.
//
// Every value of the format and its lists enters the filters as a literal,
// whatever its length; a vendor, job or account list with no rows selects
// nothing. Kept per thread, like PayablesQueue.

#include <cstdint>
#include <functional>
#include <string>

#include "runtime/decimal.h"
#include "runtime/queue.h"
#include "runtime/text.h"
#include "vlmap/aging/aging_frame.h"

namespace vlmap {

// The selected vendors, by name (VQSORTNAME) after the selection.
struct AsOfVendorRow {
    std::uint32_t VQID = 0;
    rt::Text<60> VQNAME;
    rt::Text<60> VQSORTNAME;
    rt::Text<14> VQPHONE;
    std::uint8_t VQHEADERPRINTED = 0;
};
class AsOfVendorQueueType : public rt::Queue<AsOfVendorRow> {
public:
    AsOfVendorQueueType();
};
// One row per selected invoice whose lines carry a job: that job, or
// "Multiple" when they carry more than one. Filled for the "St" format only.
class AsOfLineJobQueueType : public rt::Queue<InvoiceJobRow> {
public:
    AsOfLineJobQueueType();
};
extern thread_local AsOfVendorQueueType AsOfVendorQueue;
extern thread_local AsOfLineJobQueueType AsOfLineJobQueue;

// Loads the vendor `id`, or the line job of `invoice`; false when none.
bool FindAsOfVendor(std::uint32_t id);
bool FindAsOfLineJob(std::uint32_t invoice);

// The filters as the store's filter language reads them; the invoice filter
// has no leading "and" and names APINV's fields only.
std::string AsOfVendorFilter();
std::string AsOfInvoiceFilter();

// Runs the selection; `progress` hears the vendor whose invoices are being
// read and how far the reading is (0 to 100). APLIMITS, LIMLIST, APVENDOR,
// APINV, APDETAIL, APINVPMT and JCHEADER must be open.
void SelectOpenAsOf(const std::function<void(const std::string& vendor, int percent)>& progress = {});
// The same a group of vendors at a time (VendorGroups): `print` is called
// with each group's entries in PayablesQueue, sorted, the groups in the
// order the whole selection would print them; the queue is empty after.
void SelectOpenAsOfByVendors(const std::function<void(const std::string& vendor, int percent)>& progress,
                             const std::function<void()>& print);

}  // namespace vlmap
