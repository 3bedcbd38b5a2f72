/*
 * Holds the process-wide check lists and their totals, converts a check between its available and
 * chosen forms, and sorts the lists. The conversions only build a new row: adding it to one queue,
 * removing it from the other and adjusting the totals is left to the caller.
 */
#include "vlmap/checkrun/check_lists.h"

namespace vlmap {

rt::Queue<AvailRow> AvailQueue;
rt::Queue<PayRow> PayQueue;
rt::Queue<PaidRow> PaidQueue;
rt::Queue<HandPaymentRow> HandPaymentQueue;
rt::Queue<NegativeCheckRow> NegativeCheckQueue;

rt::Dec<15, 2> TOTALCHECKAMOUNTS;
rt::Dec<15, 2> TOTALCHECKAMOUNTS2;
uint8_t VENDORSORT = 1;
uint16_t TOTALEFT = 0;
rt::Dec<15, 2> ACCOUNTBALANCE;

// AVINVOICEID and AVEFT_ICON have no counterpart in PayRow and are dropped.
PayRow PayRowOf(const AvailRow& row) {
    PayRow pay;
    pay.PAYVENDORID = row.AVVENDORID;
    pay.PAYVENDORNAME = row.AVVENDORNAME;
    pay.PAYAMOUNT = row.AVAMOUNT;
    pay.PAYJOBID = row.AVJOBID;
    pay.PAYCOPAYEE = row.AVCOPAYEE;
    pay.PAYCHECKNO = row.AVCHECKNO;
    // The group mark ties the row to its payments, so ReleaseGroupMarks can still find them from
    // PayQueue.
    pay.PAYAPIPID = int32_t(row.AVAPIPID);
    pay.PAYTYPE = row.AVTYPE;
    pay.PAYENTRYMASK = row.AVENTRYMASK;
    pay.PAYCUTOFFDATE = row.AVCUTOFFDATE;
    pay.PAYREMITTO = int32_t(row.AVREMITTO);
    pay.PAYEFT = row.AVEFT;
    pay.PAYONECHECK = row.AVONECHECK;
    return pay;
}

AvailRow AvailRowOf(const PayRow& row) {
    AvailRow avail;
    avail.AVVENDORID = row.PAYVENDORID;
    avail.AVVENDORNAME = row.PAYVENDORNAME;
    avail.AVAMOUNT = row.PAYAMOUNT;
    avail.AVJOBID = row.PAYJOBID;
    avail.AVCOPAYEE = row.PAYCOPAYEE;
    avail.AVCHECKNO = row.PAYCHECKNO;
    avail.AVAPIPID = uint32_t(row.PAYAPIPID);
    avail.AVTYPE = row.PAYTYPE;
    avail.AVENTRYMASK = row.PAYENTRYMASK;
    avail.AVCUTOFFDATE = row.PAYCUTOFFDATE;
    avail.AVREMITTO = uint32_t(row.PAYREMITTO);
    avail.AVEFT = row.PAYEFT;
    // Derived again from the pay type: 3 gives kEftIcon, 0 gives kCheckIcon.
    avail.AVEFT_ICON = row.PAYEFT != 0 ? kEftIcon : kCheckIcon;
    avail.AVONECHECK = row.PAYONECHECK;
    return avail;
}

// Sorting moves rows, so listChecks calls this only after the last payment is grouped; Grouping
// finds rows by position.
void SortAvailQueue() {
    using rt::ascending;
    if (VENDORSORT == 1)
        AvailQueue.sort({ascending<&AvailRow::AVEFT>, ascending<&AvailRow::AVVENDORNAME>,
                         ascending<&AvailRow::AVJOBID>, ascending<&AvailRow::AVCOPAYEE>});
    else
        AvailQueue.sort({ascending<&AvailRow::AVEFT>, ascending<&AvailRow::AVVENDORID>,
                         ascending<&AvailRow::AVJOBID>, ascending<&AvailRow::AVCOPAYEE>});
}

void SortPayQueue(bool eftFirst) {
    using rt::ascending;
    rt::Queue<PayRow>::Order order;
    if (eftFirst) order.push_back(ascending<&PayRow::PAYEFT>);
    // Any VENDORSORT other than 1 sorts by vendor number.
    order.push_back(VENDORSORT == 1 ? ascending<&PayRow::PAYVENDORNAME> : ascending<&PayRow::PAYVENDORID>);
    PayQueue.sort(order);
}

// Replaces the check number order LoadHandPayments leaves.
void SortHandPaymentQueue() {
    HandPaymentQueue.sort({VENDORSORT == 1 ? rt::ascending<&HandPaymentRow::HCVENDORNAME>
                                           : rt::ascending<&HandPaymentRow::HCVENDORID>});
}

}  // namespace vlmap
