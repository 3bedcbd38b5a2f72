#include "vlmap/payments/payment_rows.h"

#include <set>

#include "runtime/store/errors.h"
#include "runtime/window/user_port.h"
#include "suite/data/invoice_files.h"
#include "suite/data/payment_files.h"
#include "vlmap/batches/services.h"

namespace vlmap {
namespace {

void tellFailure(const char* what) { rt::MESSAGE(rt::CLIP(rt::ERROR()) + what); }

bool isTrade(const APINVRecord& invoice) { return invoice.Type == "T"; }

}  // namespace

bool WritePaymentRow(const APINVRecord& invoice, const PaymentAmounts& amounts, const StoredPayType& payType,
                     uint16_t coPayee, const rt::Text<10>& jobID) {
    APIP.CLEAR();
    if (APIP.primeAutoNumber() != 0) {
        rt::MESSAGE("Error Incrementing APInvPmt");
        return false;
    }
    APIP.InvoiceID = invoice.InvoiceID;
    APIP.AmountPaid = amounts.paid;
    APIP.Discount = amounts.discount;
    APIP.RetentionPaid = amounts.retention;
    APIP.HandCheck = payType.handCheck;
    APIP.CheckNumber = payType.checkNumber;
    APIP.PaidDate = payType.paidDate;
    APIP.CheckingAccount = payType.account;
    APIP.CoPayee = coPayee;
    APIP.JobID = jobID;
    APIP.APAccount = invoice.APAccount;
    APIP.SPAccount = invoice.SPAccount;
    if (APIP.ADD() != 0) {
        rt::MESSAGE("Error Inserting APInvPmt Record");
        APIP.releaseAutoNumber();
        return false;
    }
    return true;
}

bool WriteLineShare(uint32_t detailID, const rt::Decimal& amount) {
    APDP.CLEAR();
    APDP.DetailID = detailID;
    APDP.APIPID = APIP.RecordID;
    APDP.CheckNumber = APIP.CheckNumber;
    APDP.Amount = amount;
    if (APDP.ADD() == 0) return true;
    rt::MESSAGE("Error Inserting APDetPmt Record");
    return false;
}

void RemovePendingPayment(const APINVRecord& invoice, bool clearLines) {
    // Rows a check run has marked stay, and so do their shares.
    std::set<uint32_t> marked;
    ReadInvoiceRows(APIP, invoice.InvoiceID, [&] {
        if (APIP.Posted != 0 && APIP.Posted != 1) marked.insert(APIP.RecordID);
        return true;
    });
    if (isTrade(invoice)) {
        ReadInvoiceRows(APD, invoice.InvoiceID, [&] {
            const uint32_t line = APD.DetailID;
            ReadLinePayments(APDP, line, [&] {
                if (APDP.Posted == 0 && !marked.contains(APDP.APIPID) && APDP.DELETE() != 0)
                    tellFailure(" Deleting APDetPmt");
                return true;
            });
            if (clearLines && !APD.PendingPayments.value().isZero()) {
                APD.PendingPayments = rt::Decimal();
                if (APD.PUT() != 0) tellFailure(" Saving APDetail");
            }
            return true;
        });
    }
    ReadInvoiceRows(APIP, invoice.InvoiceID, [&] {
        if (APIP.Posted == 0 && APIP.DELETE() != 0) tellFailure(" Deleting APInvPmt Record");
        return true;
    });
}

void ClearPendingFields(APINVRecord& invoice) {
    invoice.PendingPayments = rt::Decimal();
    invoice.DiscountToBePosted = rt::Decimal();
    invoice.RetentionToBePosted = rt::Decimal();
    invoice.PendingCoPayee = 0;
    invoice.PendingHandCheck = "";
    invoice.PendingHandCheckDate = 0;
    invoice.PendingCheckingAccount = "";
}

namespace {

bool hasRow(uint32_t invoiceID, uint32_t posted) {
    APIP.CLEAR();
    APIP.InvoiceID = invoiceID;
    APIP.Posted = posted;
    return APIP.GET(APIP.key("KEYINVOICEPOSTED")) == 0;
}

}  // namespace

bool FirstPendingRow(uint32_t invoiceID) { return hasRow(invoiceID, 0); }

bool PartlyPaid(uint32_t invoiceID) { return hasRow(invoiceID, 1); }

bool MarkedByCheckRun(uint32_t invoiceID) {
    bool marked = false;
    ReadInvoiceRows(APIP, invoiceID, [&] {
        marked = APIP.Posted != 0 && APIP.Posted != 1;
        return !marked;
    });
    return marked;
}

int CountPendingHandPayments() {
    APIP.CLEAR();
    APIP.HandCheck = 1;
    APIP.Posted = 0;
    return ReadRowsWhile(APIP, APIP.key("KEYHANDCHECKPOSTED"), [] { return APIP.HandCheck == 1 && APIP.Posted == 0; },
                         [] { return true; });
}

}  // namespace vlmap
