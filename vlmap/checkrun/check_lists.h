#pragma once
// The check lists of the check run: the checks that can be printed
// (AvailQueue), the checks of the run (PayQueue), the checks that printed
// properly before a reprint (PaidQueue), the pending hand payments
// (HandPaymentQueue) and the checks set aside because their total is below
// zero (NegativeCheckQueue), with the totals the window shows.
//
// One instance per process, not per thread: only one check run or check
// print is under way in a program at a time (run_guard.h). The colours of a
// shown row are the list's (row shading), not fields of the queues.
//
// Payment states in APIP:Posted while a check run works: 0 pending,
// 1 posted, 2 printed and handed to the posting, 11 and up the group mark of
// a check of the open check-run window (AVAPIPID, PAYAPIPID, PAIDAPIPID).

#include <cstdint>

#include "runtime/date.h"
#include "runtime/decimal.h"
#include "runtime/queue.h"
#include "runtime/text.h"

namespace vlmap {

// The first group mark a load hands out.
inline constexpr uint32_t kFirstGroupMark = 11;

// Icons of AvailQueue's EFT column.
inline constexpr int16_t kCheckIcon = 1;  // "~Checkoff.ico"
inline constexpr int16_t kEftIcon = 2;    // "~eft.ico"

struct AvailRow {
    uint32_t AVVENDORID = 0;
    rt::Text<35> AVVENDORNAME;
    rt::Text<10> AVJOBID;         // the job of the group's first payment
    uint32_t AVCOPAYEE = 0;       // 0: none
    uint8_t AVEFT = 0;            // pay type of the group: 0 paper check, 3 EFT
    int16_t AVEFT_ICON = 0;
    rt::Dec<15, 2> AVAMOUNT;      // amount paid plus retention paid over the group
    rt::Text<15> AVCHECKNO;       // blank or "PreNote"
    uint32_t AVAPIPID = 0;        // group mark
    rt::Text<1> AVTYPE;           // invoice type of the first payment: T, S or R
    rt::Text<25> AVENTRYMASK;     // job and cost code of the first invoice
    rt::Date AVCUTOFFDATE = 0;    // latest invoice date of the group
    uint32_t AVINVOICEID = 0;     // the invoice of a one-check group; 0 otherwise
    uint32_t AVREMITTO = 0;       // remit-to address; 0 the vendor's own
    uint8_t AVONECHECK = 0;       // 1: one invoice on a check of its own
};

struct PayRow {
    uint32_t PAYVENDORID = 0;
    rt::Text<35> PAYVENDORNAME;
    rt::Dec<15, 2> PAYAMOUNT;
    rt::Text<10> PAYJOBID;
    uint32_t PAYCOPAYEE = 0;
    rt::Text<15> PAYCHECKNO;  // the check-print builder writes the printed number here
    int32_t PAYAPIPID = 0;
    rt::Text<1> PAYTYPE;
    rt::Text<25> PAYENTRYMASK;
    rt::Date PAYCUTOFFDATE = 0;
    int32_t PAYREMITTO = 0;
    uint8_t PAYEFT = 0;
    uint8_t PAYONECHECK = 0;
};

struct PaidRow {
    uint32_t PAIDVENDORID = 0;
    rt::Text<35> PAIDVENDORNAME;
    rt::Text<10> PAIDJOBID;
    uint32_t PAIDCOPAYEE = 0;
    rt::Dec<15, 2> PAIDAMOUNT;
    rt::Text<15> PAIDCHECKNO;
    int32_t PAIDAPIPID = 0;
    rt::Text<1> PAIDTYPE;
    rt::Text<25> PAIDENTRYMASK;
    rt::Date PAIDCUTOFFDATE = 0;
    int32_t PAIDREMITTO = 0;
    uint8_t PAIDEFT = 0;
};

struct HandPaymentRow {
    uint32_t HCVENDORID = 0;
    rt::Text<35> HCVENDORNAME;
    rt::Text<20> HCPAIDBY;  // "Ck #" and a numeric check number, else the number ("Card")
    rt::Dec<15, 2> HCCHECKAMOUNT;
    rt::Date HCCHECKDATE = 0;
    rt::Text<12> HCCHECKINGACCOUNT;
    rt::Text<15> HCCHECKNUMBER;
};

struct NegativeCheckRow {
    rt::Text<40> NQVENDOR;
    rt::Dec<15, 2> NQAMOUNT;  // as wide as the check it stands for
    uint32_t NQAPIPID = 0;    // the group mark its payments carry
};

extern rt::Queue<AvailRow> AvailQueue;
extern rt::Queue<PayRow> PayQueue;
extern rt::Queue<PaidRow> PaidQueue;
extern rt::Queue<HandPaymentRow> HandPaymentQueue;
extern rt::Queue<NegativeCheckRow> NegativeCheckQueue;

extern rt::Dec<15, 2> TOTALCHECKAMOUNTS;   // total of AvailQueue
extern rt::Dec<15, 2> TOTALCHECKAMOUNTS2;  // total of PayQueue
extern uint8_t VENDORSORT;                 // the window's sort: 1 vendor name, 2 vendor number
extern uint16_t TOTALEFT;                  // EFT payments among the checks counted
extern rt::Dec<15, 2> ACCOUNTBALANCE;      // the checking account's balance, for a user who may see it

// A check moved from one list to the other, field by field.
PayRow PayRowOf(const AvailRow& row);
AvailRow AvailRowOf(const PayRow& row);

// The lists' orders: AvailQueue by EFT (paper checks first), vendor name or
// number (VENDORSORT), job, co-payee; PayQueue by vendor name or number,
// after EFT with `eftFirst`; HandPaymentQueue by vendor name or number.
void SortAvailQueue();
void SortPayQueue(bool eftFirst);
void SortHandPaymentQueue();

}  // namespace vlmap
