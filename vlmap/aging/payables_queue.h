#pragma once
// The aging family's work queues: PayablesQueue, one entry per invoice a
// report selects, and InsuranceQueue, the certificates of the vendor whose
// insurance block prints. Each thread has its own pair, as it has its own
// report globals (report_globals.h): a run fills and reads them on the
// thread that runs it, and two runs on two threads never mix their entries.
//
// PQINVOICEID is a declared key of PayablesQueue: FindPayable reads its
// index, so a lookup stays a binary search after any re-sort.

#include <cstdint>

#include "runtime/date.h"
#include "runtime/decimal.h"
#include "runtime/packed_fields.h"
#include "runtime/queue.h"
#include "runtime/store/view.h"
#include "runtime/text.h"

namespace vlmap {

// A sum of stored amounts (a vendor's, a job's, a run's, the amounts
// selected): 31 digits with 2 places, wider than any sum of 15-digit amounts
// a company can hold. A figure wider than its picture prints as the
// picture's overflow marks.
using TotalAmount = rt::Dec<31, 2>;

struct PayablesRow {
    std::uint32_t PQINVOICEID = 0;
    std::uint32_t PQVENDORID = 0;
    rt::PackedText<50> PQVENDORNAME;
    rt::PackedText<14> PQPHONE;
    rt::PackedText<50> PQSORTNAME;
    rt::PackedDec<7, 0> PQENTRYORDER;
    rt::PackedText<20> PQBATCHID;
    std::int32_t PQINVOICEDATE = 0;
    rt::PackedText<30> PQINVOICENO;
    rt::PackedText<10> PQJOBID;
    rt::PackedText<14> PQCOSTCODE;
    rt::PackedDec<15, 2> PQAPPROVEDAMOUNT;
    rt::PackedDec<15, 2> PQNOTAPPROVED;
    rt::PackedDec<15, 2> PQPENDINGPAYMENTS;
    rt::PackedDec<15, 2> PQDISCOUNTTOBEPOSTED;
    rt::PackedText<1> PQTYPE;
    rt::PackedText<1> PQPAYSTATUSFLAG;
    rt::PackedDec<15, 2> PQPAYMENTS;
    rt::PackedDec<15, 2> PQRETENTION;
    rt::PackedDec<15, 2> PQDISCOUNT;
    rt::PackedDec<15, 2> PQDISCOUNTTAKEN;
    rt::PackedDec<15, 2> PQRETENTIONBILLINGSAPPLIED;
    rt::PackedDec<15, 2> PQRETENTIONTOBEPOSTED;
    rt::Date PQPAIDDATE = 0;
    rt::PackedText<15> PQCHECKNO;
    std::uint8_t PQHOLDPAYMENT = 0;
    rt::PackedText<30> PQHOLDREASON;
    rt::Date PQDUEDATE = 0;
    rt::Date PQDISCOUNTEXPIRES = 0;
    rt::PackedText<30> PQDISPUTEDREASON;
    std::uint32_t PQFPPOSTED = 0;
    std::uint8_t PQPREPAID = 0;
    rt::PackedDec<15, 2> PQBACKCHARGED;
    rt::PackedText<5> PQFPPOSTEDLABEL;
    rt::PackedText<15> PQPURCHASEORDERID;
    rt::PackedText<30> PQDISUPTEDREASON;
    rt::PackedText<24> PQBACKCHARGEACCOUNT;
    rt::PackedDec<15, 2> PQAPIPAMOUNT;
    rt::PackedDec<15, 2> PQAPIPRETENTION;
    rt::PackedDec<15, 2> PQAPIPDISCOUNT;
    rt::PackedDec<15, 2> PQAPIPRETENTIONFP;
    rt::PackedDec<15, 2> PQAPIPDISCOUNTFP;
    rt::PackedDec<15, 2> PQAMOUNTOPEN;
    rt::PackedDec<15, 2> PQRETENTIONOPEN;
    std::uint8_t PQSPECIALCOND = 0;
    std::uint32_t PQVOIDED = 0;
    rt::PackedText<30> PQVOIDREASON;
};

struct InsuranceRow {
    rt::Text<20> IQTYPE;
    rt::Text<30> IQCARRIER;
    rt::Date IQEXPIRATION = 0;
    rt::Dec<15, 2> IQCOVERAGE;  // as the vendor record holds it
    rt::Dec<5, 2> IQSURCHARGE;
    rt::Text<20> IQPOLICY;
};

class PayablesQueueType : public rt::Queue<PayablesRow> {
public:
    PayablesQueueType();
};

extern thread_local PayablesQueueType PayablesQueue;
extern thread_local rt::Queue<InsuranceRow> InsuranceQueue;

// Loads the entry of invoice `id` into the buffer; false (buffer unchanged
// but for PQINVOICEID) when the queue has none.
bool FindPayable(std::uint32_t id);

// The entry of the invoice in the API buffer, its vendor in APV: the
// invoice's and vendor's fields copied (its void cross-reference among
// them), the sums of its payments clear.
PayablesRow PayableOf();
// The same of a row of a view over APINV joined to APVENDOR that reads the
// entry's fields, taken from the row as the buffers would hold them.
PayablesRow PayableOf(const rt::View::Row& row);

// The invoice in the API buffer, its vendor in APV: its entry found, or a
// new one added with the invoice's and vendor's fields copied (its void
// cross-reference among them) and the sums of its payments clear. The entry is in the buffer and current either way; true when new.
bool EnterPayable();

// The reports that sort the queue, each with its order.
enum class PayablesSort { OpenAsOf, AgedOpen, Aging, TotalsOnly };

struct PayablesSortChoice {
    PayablesSort report = PayablesSort::Aging;
    bool separateByJob = false;  // the format's "Separate Reports By Job"
    char vendorOrder = 'A';      // 'N' by number, else by name
    char invoiceOrder = 'P';     // 'P' posted, 'N' number, 'D' and 'E' by date ('E' unknown to OpenAsOf)
};

// The order the choice sorts by; empty for an invoice order the report does
// not know, which leaves the queue as it was filled.
rt::QueueOrder<PayablesRow> PayablesOrder(const PayablesSortChoice& choice);
void SortPayablesQueue(const PayablesSortChoice& choice);

// The vendor in the APV buffer's certificates: workers' compensation and
// general liability from the vendor record when it files them, then each of
// its EXPIRE rows that is a certificate, in key order. EXPIRE must be open.
void FillInsuranceQueue();

}  // namespace vlmap
