#pragma once
// What the subcontract status reports gather for the format in the APLIMITS
// buffer: the selected cost lines of the jobs (subcontracts, or materials)
// in SBQ, JBQ, CCQ and COQ; each job's invoices read once, with their
// posted payments and their lines' posted shares; a cost line's invoice and
// payment entries; the totals of a cost line, job, subcontractor and report;
// the tolerance test that leaves completed contracts out; and a job's
// accrual by the job-cost calculation.
//
// The queues are kept per thread: two runs on two threads never share them.

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "runtime/date.h"
#include "runtime/decimal.h"
#include "runtime/queue.h"
#include "runtime/text.h"

namespace vlmap {

// ---- the selection ---------------------------------------------------------

struct StatusSubRow {
    std::uint32_t SUBCONTRACTOR = 0;
    std::uint8_t UNCOMPLETED = 1;
    rt::Text<30> SUBNAME;
};
struct StatusJobRow {
    rt::Text<10> JOBID;
    std::uint32_t SUBCONTRACTOR = 0;  // per-subcontractor pagination
    std::uint8_t UNCOMPLETED = 1;
    rt::Text<30> SUBNAME;
    rt::Text<30> JOBNAME;
};
struct StatusLineRow {
    rt::Text<30> DESCRIPTION;
    std::uint32_t VENDORNO = 0;
    rt::Text<10> JOBID;
    rt::Text<14> COSTCODE;
    rt::Dec<15, 2> ORIGINALBUDGET, CURRENTBUDGET;
    std::uint32_t SUBCONTRACTOR = 0;  // per-subcontractor pagination
    rt::Dec<15, 2> APPROVED, INTERNAL, PENDING, OTHER;
};
struct StatusOrderRow {
    rt::Text<10> JOBID;
    rt::Text<14> COSTCODE;
    rt::Text<10> CHANGEORDERID;
    rt::Text<1> STATUS;  // 'A', 'I', 'P'
    rt::Dec<15, 2> BUDGETREVISIONAMT;
    rt::Date ACCEPTDATE = 0;
    rt::Text<20> CONUMBER;
    rt::Text<60> DESCRIPTION;
};

class SubQueueType : public rt::Queue<StatusSubRow> {
public:
    SubQueueType();
};
class JobQueueOfStatus : public rt::Queue<StatusJobRow> {
public:
    JobQueueOfStatus();
};
class LineQueueType : public rt::Queue<StatusLineRow> {
public:
    LineQueueType();
};
extern thread_local SubQueueType SBQ;
extern thread_local JobQueueOfStatus JBQ;
extern thread_local LineQueueType CCQ;
extern thread_local rt::Queue<StatusOrderRow> COQ;

// Empties the queues and fills them from the cost lines the format selects
// (jobs, groups, user-defined conditions, managers, ranges and lists,
// vendors, the job-manager limit `manager`). A per-vendor format
// ('S' pagination) keys JBQ and CCQ by vendor as well. A change order whose
// header cannot be read is told (" Getting JCCOH") and counts nowhere.
// JCCOST, JCHEADER, JCMANAGER, JCCOD, JCCOH, APVENDOR and LIMLIST are open.
// Answers the number of cost lines selected.
std::size_t SelectCostLines(std::int32_t manager);

// The format's pagination: 'S' per subcontractor, anything else per job.
bool PerVendor();

// The vendor into the APVENDOR buffer; false, with a blank record, when
// `vendor` is 0 or not on file.
bool ReadLineVendor(std::uint32_t vendor);

// ---- a job's invoices ------------------------------------------------------

struct JobPayment {
    std::string check;
    rt::Decimal paid, retention;
};
// What an invoice's lines on one cost code of its job come to.
struct JobLine {
    std::string costCode;      // clipped
    rt::Decimal amount{}, paid{};  // paid: the lines' posted shares
};
// An invoice of the job, with its posted payments and its lines on the job.
struct JobInvoice {
    std::uint32_t id = 0;
    bool posted = false;
    std::string number, type, payStatus, checkNo, costCode;
    rt::Date date = 0, paidDate = 0;
    rt::Decimal approved, retention, retentionApplied, backCharged, wcSurcharge, payments, discount;
    std::vector<JobPayment> paymentRows{};
    std::vector<JobLine> lines{};
    rt::Decimal retentionPaid() const;
};
// The job's invoices, by invoice id: one pass over the invoices joined to
// their payments, one over the job's lines joined to their shares.
// APINV, APINVPMT, APDETAIL and APDETPMT are open.
std::vector<JobInvoice> ReadJobInvoices(const std::string& job);

// The invoices of the jobs asked for, each job's read once for the run: its
// cost lines and the tolerance test share them.
class JobInvoiceIndex {
public:
    const std::vector<JobInvoice>& of(const std::string& job);

private:
    std::map<std::string, std::vector<JobInvoice>> jobs_;
};

// ---- a cost line's entries -------------------------------------------------

struct StatusEntry {
    rt::Decimal PAID{};
    std::string INVOICENO{};
    rt::Date INVOICEDATE = 0;
    std::uint32_t REFERENCENO = 0;
    rt::Decimal GROSS{}, WCHOLDING{}, RETENTIONWITHHELD{}, RETENTIONREMAINING{}, BACKCHARGED{}, NETAMOUNT{};
    std::string CHECKNO{};
    std::string PAYSTATUSFLAG{};
    rt::Decimal PAYMENTAMOUNT{};
    std::string RECORDTYPE{};  // "Invoice" or "Payment"
    rt::Decimal REPORTPAYMENTAMOUNT{};
};
// Whether a subcontract or retention invoice's PAID takes the retention its
// payments paid (the detailed report) or leaves it out (the summary); its
// paid status follows from that PAID.
enum class RetentionPaid { Counted, LeftOut };

// The entries of the cost line `costCode` of the job whose `invoices` these
// are: each invoice taken (a subcontract or retention invoice filed under the
// line, any other with a line on it), and with two or more payments one entry
// per payment after it; by invoice id, latest first.
std::vector<StatusEntry> LineEntries(const std::vector<JobInvoice>& invoices, const std::string& costCode,
                                     RetentionPaid retentionPaid = RetentionPaid::Counted);

// ---- totals ----------------------------------------------------------------

struct StatusFigures {
    rt::Decimal gross, retentionWithheld, retentionRemaining, backcharges, net, balance;
};
struct StatusTotals {
    rt::Decimal original, changeOrders, pending, current;
    StatusFigures billed, paid;

    // The contract figures of a cost line.
    void addContract(const StatusLineRow& line);
    // An entry as printed: its holding goes into its gross.
    void addEntry(const StatusEntry& entry);
    // The balances: the current contract less net and backcharges.
    void close();
};

// ---- tolerance -------------------------------------------------------------

struct Differential {
    rt::Decimal billed, paid;
};
// Marks complete (UNCOMPLETED 0) each job, or each subcontractor with
// per-vendor pagination, whose billed and paid balances both lie within
// ±`tolerance`, and answers the sum of their balances.
Differential ApplyTolerance(const rt::Decimal& tolerance, JobInvoiceIndex& invoices);

// ---- accrual ---------------------------------------------------------------

struct Accrual {
    rt::Decimal contract, projected, profit, rate, billed, cost, margin, toAccrue;
    std::string marginCaption;
};
// The accrual of `job` by the job-cost calculation, steered by the
// "Custom Accrual" record (written for this job in the same transaction as
// the calculation, so two runs never accrue each other's jobs). A failed
// calculation is told and counts 0; a zero revised contract gives rate 0.
// JCHEADER, JCCOST and JCLIMITS are open.
Accrual AccrueJob(const std::string& job, bool fieldReportsCurrent);

}  // namespace vlmap
