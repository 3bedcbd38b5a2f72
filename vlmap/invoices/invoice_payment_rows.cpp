/*
 * Rebuilds a batch invoice's payment from scratch: the old rows are removed, then PrePaid decides
 * whether new ones are written or the payment fields are emptied. The caller's invoice buffer is
 * changed but not saved here, while the lines are saved as they are paid.
 */
#include "vlmap/invoices/invoice_payment_rows.h"

#include "runtime/decimal.h"
#include "runtime/store/errors.h"
#include "runtime/store/transaction.h"
#include "runtime/text.h"
#include "runtime/window/user_port.h"
#include "suite/data/invoice_files.h"
#include "vlmap/batches/services.h"
#include "vlmap/payments/services.h"

namespace vlmap {
namespace {

void writePrepayment(APINVBRecord& invoice) {
    // Set before Payments, which subtracts it: 1000.00 approved less 100.00 retention and 20.00
    // discount pays 880.00.
    invoice.DiscountToBePosted = invoice.Discount.value();
    invoice.DueDate = 0;
    invoice.Payments = invoice.ApprovedAmount.value() - invoice.Retention.value() - invoice.DiscountToBePosted.value();
    // Retention still held keeps the invoice open even though the rest is paid.
    invoice.PayStatusFlag = invoice.Retention.value().isZero() ? "P" : "O";
    const StoredPayType payType = StoredPayTypeOf(invoice.PrePaid == 2 ? PayByCard : PayByHand,
                                                  {invoice.CheckNo, invoice.PaidDate, invoice.CheckingAccount});
    // A retention payment invoice's lines release earlier invoices' retention:
    // they are not paid themselves.
    if (WriteBatchPaymentRow(invoice, {invoice.Payments.value(), invoice.DiscountToBePosted.value(), rt::Decimal()},
                             payType, invoice.PendingCoPayee, invoice.JobID) &&
        invoice.Type != "R")
        ReadInvoiceRows(APDB, invoice.InvoiceID, [] {
            // ReadInvoiceRows brings each line into the APDB buffer, so the callback changes and
            // saves the line there. A failed save is only reported, and the line's share is still
            // written.
            APDB.Payments = APDB.TotalAmount.value();
            if (APDB.PUT() != 0) rt::MESSAGE(rt::CLIP(rt::ERROR()) + " Saving APDetB");
            WriteBatchLineShare(APDB.DetailID, APDB.TotalAmount.value());
            return true;
        });
    invoice.HoldPayment = 0;
    invoice.HoldReason = "";
}

void clearPayment(APINVBRecord& invoice) {
    invoice.Payments = rt::Decimal();
    invoice.PendingPayments = rt::Decimal();
    invoice.RetentionBillingsApplied = rt::Decimal();
    invoice.RetentionToBePosted = rt::Decimal();
    invoice.DiscountToBePosted = rt::Decimal();
    invoice.PendingCoPayee = 0;
    invoice.PendingHandCheck = "";
    invoice.PendingCheckingAccount = "";
    invoice.PendingHandCheckDate = 0;
    invoice.PaidDate = 0;
    invoice.CheckNo = "";
    invoice.CheckingAccount = "";
    invoice.PayStatusFlag = "O";
}

}  // namespace

void RebuildInvoicePaymentRows(APINVBRecord& invoice) {
    const bool joined = rt::transactionHolds({&APIPB, &APDPB, &APDB});
    const bool own = !joined && rt::LOGOUT(5, {APIPB, APDPB, APDB});
    // Removing first keeps a repeated save from leaving two payments for one invoice.
    RemoveBatchPayment(invoice.InvoiceID);
    if (invoice.PrePaid != 0)
        writePrepayment(invoice);
    else
        clearPayment(invoice);
    // A transaction that was joined is left for its owner to commit.
    if (own) rt::COMMIT();
}

}  // namespace vlmap
