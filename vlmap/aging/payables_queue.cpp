#include "vlmap/aging/payables_queue.h"

#include "runtime/text.h"
#include "suite/data/invoice_files.h"
#include "suite/data/vendor_files.h"

namespace vlmap {

namespace {
using Row = PayablesRow;
const rt::QueueOrder<Row> kByInvoice{rt::ascending<&Row::PQINVOICEID>};
}  // namespace

PayablesQueueType::PayablesQueueType() { index(kByInvoice); }

thread_local PayablesQueueType PayablesQueue;
thread_local rt::Queue<InsuranceRow> InsuranceQueue;

bool FindPayable(std::uint32_t id) {
    PayablesQueue.PQINVOICEID = id;
    return PayablesQueue.get(kByInvoice);
}

Row PayableOf() {
    Row q;
    q.PQINVOICEID = API.InvoiceID;
    q.PQVENDORID = API.VendorID;
    q.PQVENDORNAME = APV.VendorName;
    q.PQPHONE = APV.Phone;  // cut to its first 14 characters
    q.PQSORTNAME = rt::UPPER(APV.VendorName.str());
    q.PQENTRYORDER = API.InvoiceID;
    q.PQBATCHID = API.BatchNo;
    q.PQINVOICEDATE = API.InvoiceDate;
    q.PQINVOICENO = API.InvoiceNo;
    q.PQJOBID = API.JobID;
    q.PQAPPROVEDAMOUNT = API.ApprovedAmount;
    q.PQNOTAPPROVED = API.NotApproved;
    q.PQPENDINGPAYMENTS = API.PendingPayments;
    q.PQDISCOUNTTOBEPOSTED = API.DiscountToBePosted;
    q.PQTYPE = API.Type;
    q.PQPAYSTATUSFLAG = API.PayStatusFlag;
    q.PQPAYMENTS = API.Payments;
    q.PQRETENTION = API.Retention;
    q.PQDISCOUNT = API.Discount;
    q.PQDISCOUNTTAKEN = API.DiscountTaken;
    q.PQRETENTIONBILLINGSAPPLIED = API.RetentionBillingsApplied;
    q.PQRETENTIONTOBEPOSTED = API.RetentionToBePosted;
    q.PQPAIDDATE = API.PaidDate;
    q.PQCHECKNO = API.CheckNo;
    q.PQHOLDPAYMENT = API.HoldPayment;
    q.PQHOLDREASON = API.HoldReason;
    q.PQDUEDATE = API.DueDate;
    q.PQDISCOUNTEXPIRES = API.DiscountExpires;
    q.PQDISPUTEDREASON = API.DisuptedReason;
    q.PQFPPOSTED = API.FPPosted;
    q.PQPREPAID = API.PrePaid;
    q.PQCOSTCODE = API.CostCode;
    q.PQBACKCHARGED = API.BackCharged;
    q.PQFPPOSTEDLABEL = API.FPPostedLabel;
    q.PQPURCHASEORDERID = API.PurchaseOrderID;
    q.PQDISUPTEDREASON = API.DisuptedReason;
    q.PQBACKCHARGEACCOUNT = API.BackChargeAccount;
    q.PQVOIDED = API.VoidInvoiceID;
    q.PQVOIDREASON = API.VoidReason;
    return q;
}

bool EnterPayable() {
    if (FindPayable(API.InvoiceID)) return false;
    static_cast<Row&>(PayablesQueue) = PayableOf();
    PayablesQueue.add();
    return true;
}

rt::QueueOrder<Row> PayablesOrder(const PayablesSortChoice& choice) {
    rt::QueueOrder<Row> order;
    if (choice.separateByJob && (choice.report == PayablesSort::AgedOpen || choice.report == PayablesSort::Aging))
        order.push_back(rt::ascending<&Row::PQJOBID>);
    if (choice.vendorOrder != 'N') order.push_back(rt::ascending<&Row::PQSORTNAME>);
    order.push_back(rt::ascending<&Row::PQVENDORID>);
    const bool newestFirst = choice.report == PayablesSort::Aging || choice.report == PayablesSort::TotalsOnly;
    switch (choice.invoiceOrder) {
        case 'N': order.push_back(rt::ascending<&Row::PQINVOICENO>); break;
        case 'D':
            order.push_back(newestFirst ? rt::descending<&Row::PQINVOICEDATE> : rt::ascending<&Row::PQINVOICEDATE>);
            break;
        case 'E':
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
    if (APV.WCompFile)
        add("Workers Compensation", APV.WCompExpire, APV.WCompCarrier, APV.WCompPolicy, APV.WCompSurcharge,
            APV.WCompCoverage);
    if (APV.LiabFile)
        add("General Liability", APV.LiabExpire, APV.LiabCarrier, APV.LiabPolicy, APV.LiabSurcharge,
            APV.LiabCoverage);
    const rt::KeyRef key = EXP.key("KEYVENDORID");
    EXP.CLEAR();
    EXP.VendorID = APV.VendorID;
    if (EXP.SET(key, key) != 0) return;
    while (EXP.NEXT() == 0 && EXP.VendorID == APV.VendorID)
        if (EXP.Certificate)
            add(EXP.Document, EXP.ExpireDate, EXP.Carrier, EXP.PolicyNumber, EXP.Surcharge, EXP.Coverage);
}

}  // namespace vlmap
