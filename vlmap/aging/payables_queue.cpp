/*
 * Builds and orders the in-memory list of payable invoices that reports work from, and a second
 * list of one vendor's insurance papers. An entry is assembled by a single field-by-field routine
 * that reads either the API and APV file buffers or a row of a view, so both sources give the same
 * entry. Lookups and additions go through the queue's own buffer, which is shared state: a search
 * changes it, and an add stores what it holds. Sorting is separate and is driven by the caller's
 * choice of report, vendor order and invoice order.
 */
#include "vlmap/aging/payables_queue.h"

#include <string_view>

#include "runtime/store/view.h"
#include "runtime/text.h"
#include "suite/data/invoice_files.h"
#include "suite/data/vendor_files.h"
#include "vlmap/frame/row_reads.h"

namespace vlmap {

namespace {
using Row = PayablesRow;
// Used both as the queue's index and as the search key in FindPayable(), so the two must stay the
// same order.
const rt::QueueOrder<Row> kByInvoice{rt::ascending<&Row::PQINVOICEID>};

// The entry of an invoice and its vendor, each field taken by `in` from the
// file's record: `in(API, &APINVRecord::InvoiceNo)`.
template <class In>
Row payableFrom(const In& in) {
    Row q;
    q.PQINVOICEID = in(API, &APINVRecord::InvoiceID);
    q.PQVENDORID = in(API, &APINVRecord::VendorID);
    q.PQVENDORNAME = in(APV, &APVENDORRecord::VendorName);
    q.PQPHONE = in(APV, &APVENDORRecord::Phone);  // cut to its first 14 characters
    // The upper-case copy makes vendor sorting ignore case while PQVENDORNAME keeps its spelling
    // for display.
    q.PQSORTNAME = rt::UPPER(std::string_view(q.PQVENDORNAME));
    // Entry order is the invoice number again, not a running count of additions.
    q.PQENTRYORDER = in(API, &APINVRecord::InvoiceID);
    q.PQBATCHID = in(API, &APINVRecord::BatchNo);
    q.PQINVOICEDATE = in(API, &APINVRecord::InvoiceDate);
    q.PQINVOICENO = in(API, &APINVRecord::InvoiceNo);
    q.PQJOBID = in(API, &APINVRecord::JobID);
    q.PQAPPROVEDAMOUNT = in(API, &APINVRecord::ApprovedAmount);
    q.PQNOTAPPROVED = in(API, &APINVRecord::NotApproved);
    q.PQPENDINGPAYMENTS = in(API, &APINVRecord::PendingPayments);
    q.PQDISCOUNTTOBEPOSTED = in(API, &APINVRecord::DiscountToBePosted);
    q.PQTYPE = in(API, &APINVRecord::Type);
    q.PQPAYSTATUSFLAG = in(API, &APINVRecord::PayStatusFlag);
    q.PQPAYMENTS = in(API, &APINVRecord::Payments);
    q.PQRETENTION = in(API, &APINVRecord::Retention);
    q.PQDISCOUNT = in(API, &APINVRecord::Discount);
    q.PQDISCOUNTTAKEN = in(API, &APINVRecord::DiscountTaken);
    q.PQRETENTIONBILLINGSAPPLIED = in(API, &APINVRecord::RetentionBillingsApplied);
    q.PQRETENTIONTOBEPOSTED = in(API, &APINVRecord::RetentionToBePosted);
    q.PQPAIDDATE = in(API, &APINVRecord::PaidDate);
    q.PQCHECKNO = in(API, &APINVRecord::CheckNo);
    q.PQHOLDPAYMENT = in(API, &APINVRecord::HoldPayment);
    q.PQHOLDREASON = in(API, &APINVRecord::HoldReason);
    q.PQDUEDATE = in(API, &APINVRecord::DueDate);
    q.PQDISCOUNTEXPIRES = in(API, &APINVRecord::DiscountExpires);
    q.PQDISPUTEDREASON = in(API, &APINVRecord::DisuptedReason);
    q.PQFPPOSTED = in(API, &APINVRecord::FPPosted);
    q.PQPREPAID = in(API, &APINVRecord::PrePaid);
    q.PQCOSTCODE = in(API, &APINVRecord::CostCode);
    q.PQBACKCHARGED = in(API, &APINVRecord::BackCharged);
    q.PQFPPOSTEDLABEL = in(API, &APINVRecord::FPPostedLabel);
    q.PQPURCHASEORDERID = in(API, &APINVRecord::PurchaseOrderID);
    // The same column also fills PQDISPUTEDREASON above; the entry carries it under both names.
    q.PQDISUPTEDREASON = in(API, &APINVRecord::DisuptedReason);
    q.PQBACKCHARGEACCOUNT = in(API, &APINVRecord::BackChargeAccount);
    q.PQVOIDED = in(API, &APINVRecord::VoidInvoiceID);
    q.PQVOIDREASON = in(API, &APINVRecord::VoidReason);
    return q;
}

// A field of a record as the file's buffer holds it …
struct FromBuffers {
    template <class F, class R, class M>
    const M& operator()(const F& file, M R::*member) const {
        // The cast to the record type that declares the member lets one accessor serve both files;
        // the result refers to the live buffer and is copied when assigned to the entry.
        return static_cast<const R&>(file).*member;
    }
};

// … or as a row of a view holds it.
struct FromRow {
    // Held by reference, so this accessor must not outlive the row; PayableOf() uses it only
    // within its own call.
    const rt::View::Row& row;
    template <class F, class R, class M>
    auto operator()(const F& file, M R::*member) const {
        return row.get(file, member);
    }
};

}  // namespace

PayablesQueueType::PayablesQueueType() { index(kByInvoice); }

// Each thread has its own queues and buffers, so entries filled on one thread are not seen on
// another.
thread_local PayablesQueueType PayablesQueue;
thread_local rt::Queue<InsuranceRow> InsuranceQueue;

bool FindPayable(std::uint32_t id) {
    // The search value overwrites the buffer's invoice number even when nothing is found; on a hit
    // the buffer holds the whole entry.
    PayablesQueue.PQINVOICEID = id;
    return PayablesQueue.get(kByInvoice);
}

Row PayableOf() { return payableFrom(FromBuffers{}); }
Row PayableOf(const rt::View::Row& row) { return payableFrom(FromRow{row}); }

bool EnterPayable() {
    // Keeps one entry per invoice. API must already hold the invoice and APV its vendor, since the
    // new entry is copied from both.
    if (FindPayable(API.InvoiceID)) return false;
    // Only the row part of the queue object is assigned; the stored entries are untouched until
    // add().
    static_cast<Row&>(PayablesQueue) = PayableOf();
    PayablesQueue.add();
    return true;
}

rt::QueueOrder<Row> PayablesOrder(const PayablesSortChoice& choice) {
    rt::QueueOrder<Row> order;
    // The job goes in front of the vendor, so each job's invoices stay together; other reports
    // ignore separateByJob.
    if (choice.separateByJob && (choice.report == PayablesSort::AgedOpen || choice.report == PayablesSort::Aging))
        order.push_back(rt::ascending<&Row::PQJOBID>);
    if (choice.vendorOrder != 'N') order.push_back(rt::ascending<&Row::PQSORTNAME>);
    // The vendor number follows the name so that two vendors with the same name do not mix their
    // invoices. With vendorOrder 'N' it is the leading vendor key.
    order.push_back(rt::ascending<&Row::PQVENDORID>);
    const bool newestFirst = choice.report == PayablesSort::Aging || choice.report == PayablesSort::TotalsOnly;
    switch (choice.invoiceOrder) {
        case 'N': order.push_back(rt::ascending<&Row::PQINVOICENO>); break;
        case 'D':
            // For Aging, 'D' puts an invoice of 5 March before one of 1 March, while 'E' below
            // puts 1 March first whatever the report.
            order.push_back(newestFirst ? rt::descending<&Row::PQINVOICEDATE> : rt::ascending<&Row::PQINVOICEDATE>);
            break;
        case 'E':
            // An empty result discards the job and vendor keys already pushed as well, not just
            // the invoice key.
            if (choice.report == PayablesSort::OpenAsOf) return {};
            order.push_back(rt::ascending<&Row::PQINVOICEDATE>);
            break;
        case 'P': order.push_back(rt::ascending<&Row::PQINVOICEID>); break;
        default: return {};
    }
    return order;
}

void SortPayablesQueue(const PayablesSortChoice& choice) {
    const rt::QueueOrder<Row> order = PayablesOrder(choice);
    // An empty order means no sorting, so the entries stay in their present sequence.
    if (!order.empty()) PayablesQueue.sort(order);
}

void FillInsuranceQueue() {
    InsuranceQueue.free();
    auto add = [](const auto& type, rt::Date expires, const auto& carrier, const auto& policy, const auto& surcharge,
                  const auto& coverage) {
        InsuranceQueue.IQTYPE = type;
        InsuranceQueue.IQEXPIRATION = expires;
        InsuranceQueue.IQCARRIER = carrier;
        InsuranceQueue.IQPOLICY = policy;
        InsuranceQueue.IQSURCHARGE = surcharge;
        InsuranceQueue.IQCOVERAGE = coverage;
        InsuranceQueue.add();
    };
    // These two coverages come from the vendor record itself, so APV must hold the wanted vendor
    // before the call; they precede the EXP documents.
    if (APV.WCompFile)
        add("Workers Compensation", APV.WCompExpire, APV.WCompCarrier, APV.WCompPolicy, APV.WCompSurcharge,
            APV.WCompCoverage);
    if (APV.LiabFile)
        add("General Liability", APV.LiabExpire, APV.LiabCarrier, APV.LiabPolicy, APV.LiabSurcharge,
            APV.LiabCoverage);
    const rt::KeyRef key = EXP.key("KEYVENDORID");
    EXP.CLEAR();
    EXP.VendorID = APV.VendorID;
    // Positions at the vendor's first row in the key; the loop must compare VendorID because
    // reading on would run into the next vendor's rows.
    RequireRead(EXP.SET(key, key));
    while (RowRead(EXP.NEXT()) && EXP.VendorID == APV.VendorID)
        if (EXP.Certificate)
            add(EXP.Document, EXP.ExpireDate, EXP.Carrier, EXP.PolicyNumber, EXP.Surcharge, EXP.Coverage);
}

}  // namespace vlmap
