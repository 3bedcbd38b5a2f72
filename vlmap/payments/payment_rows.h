#pragma once
// The pending payments of posted invoices: the unposted rows of APINVPMT
// and, for a trade invoice, their shares over the invoice's lines in
// APDETPMT. Every writer of payment rows goes through these operations so
// that the invoice's and the lines' pending fields keep matching the rows.
//
// Posted value of a row: 0 pending, 1 posted, 2 or 11 and up marked by a
// check run at work. Only pending rows (0) and their pending shares are
// written or removed here; a posted or marked row is left alone.
//
// The operations work on this thread's buffers of the files (APIP, APDP,
// APD), which the caller has open; a failed write shows a message box and
// the operation goes on with the next row.

#include <cstdint>
#include <set>

#include "runtime/decimal.h"
#include "runtime/store/file.h"
#include "runtime/text.h"
#include "vlmap/payments/pay_types.h"

struct APINVRecord;
struct APINVBRecord;

namespace vlmap {

struct PaymentAmounts {
    rt::Decimal paid;  // to the vendor, net of the discount
    rt::Decimal discount;
    rt::Decimal retention;
};

// Inserts a pending payment row of `invoice`; the row is left in APIP.
// Answers false (after telling the user) when it could not be written.
bool WritePaymentRow(const APINVRecord& invoice, const PaymentAmounts& amounts, const StoredPayType& payType,
                     uint16_t coPayee, const rt::Text<10>& jobID);

// Inserts a pending share of line `detailID` in the row APIP holds.
bool WriteLineShare(uint32_t detailID, const rt::Decimal& amount);

// The invoice's rows a check run at work has marked.
std::set<uint32_t> MarkedRows(uint32_t invoiceID);

// Removes the pending shares of line `detailID` but those of `marked` rows.
void RemoveLineShares(uint32_t detailID, const std::set<uint32_t>& marked);

// Removes the invoice's pending rows, in one statement.
void RemovePendingRows(uint32_t invoiceID);

// Removes the invoice's pending rows and, for a trade invoice, their pending
// shares. With `clearLines`, each line's pending amount becomes 0 as well
// (the invoice's own pending fields are the caller's: ClearPendingFields).
void RemovePendingPayment(const APINVRecord& invoice, bool clearLines);

// Sets the invoice's pending fields (in the given buffer) to nothing pending.
void ClearPendingFields(APINVRecord& invoice);

// The invoice's fields that Select All and Deselect All, and the selection
// and deselection they run for each invoice, read or write.
const rt::FieldList& SelectionFields();

// Writes the invoice in API back: only its selection fields when it was read
// in part (SelectionFields), else whole. Answers the store's code.
int PutInvoice();

// Reads the id and hand-check mark of the invoice's first pending row into
// APIP (its other fields blank; the row is not written back from there).
bool FirstPendingRow(uint32_t invoiceID);

// The invoice has a posted payment.
bool PartlyPaid(uint32_t invoiceID);

// The invoice has a row a check run at work has marked.
bool MarkedByCheckRun(uint32_t invoiceID);

// The pending hand and card payments of all invoices.
int CountPendingHandPayments();

// ---- The prepayment of a batch invoice ---------------------------------------
// A hand-check or credit-card invoice of a batch carries its payment in
// APINVPMB, split over its lines in APDETPMB, until posting makes them the
// posted rows. The same rules hold (APIPB, APDPB and APDB buffers, open).

// Inserts the batch invoice's payment row; the row is left in APIPB.
bool WriteBatchPaymentRow(const APINVBRecord& invoice, const PaymentAmounts& amounts, const StoredPayType& payType,
                          uint16_t coPayee, const rt::Text<10>& jobID);
// Inserts a share of batch line `detailID` in the row APIPB holds.
bool WriteBatchLineShare(uint32_t detailID, const rt::Decimal& amount);

}  // namespace vlmap
