#include "vlmap/payments/payment_rows.h"

#include <set>
#include <string>

#include "runtime/store/errors.h"
#include "runtime/window/user_port.h"
#include "suite/data/invoice_files.h"
#include "suite/data/payment_files.h"
#include "vlmap/batches/services.h"

namespace vlmap {
namespace {

void tellFailure(const char* what) { rt::MESSAGE(rt::CLIP(rt::ERROR()) + what); }

bool isTrade(const APINVRecord& invoice) { return invoice.Type == "T"; }

// A row's posted value set by a check run at work.
bool markedByRun(uint32_t posted) { return posted != 0 && posted != 1; }

}  // namespace

namespace {

// A new row of `file` (APIP or APIPB), named `name` in its messages. The
// insert draws the row's number in the same write, so nothing is reserved
// beforehand; a number that cannot be drawn is told as before.
template <class Row, class Invoice>
bool writeRow(rt::File<Row>& file, const char* name, const Invoice& invoice, const PaymentAmounts& amounts,
              const StoredPayType& payType, uint16_t coPayee, const rt::Text<10>& jobID) {
    file.CLEAR();
    file.InvoiceID = invoice.InvoiceID;
    file.AmountPaid = amounts.paid;
    file.Discount = amounts.discount;
    file.RetentionPaid = amounts.retention;
    file.HandCheck = payType.handCheck;
    file.CheckNumber = payType.checkNumber;
    file.PaidDate = payType.paidDate;
    file.CheckingAccount = payType.account;
    file.CoPayee = coPayee;
    file.JobID = jobID;
    file.APAccount = invoice.APAccount;
    file.SPAccount = invoice.SPAccount;
    if (file.ADD() != 0) {
        rt::MESSAGE(rt::ERRORCODE() == rt::kNoAutoNumber ? std::string("Error Incrementing ") + name
                                                          : std::string("Error Inserting ") + name + " Record");
        return false;
    }
    return true;
}

// A new share of `shares` (APDP or APDPB) in the row `row` holds.
template <class Share, class Row>
bool writeShare(rt::File<Share>& shares, const char* name, const Row& row, uint32_t detailID,
                const rt::Decimal& amount) {
    shares.CLEAR();
    shares.DetailID = detailID;
    shares.APIPID = row.RecordID;
    shares.CheckNumber = row.CheckNumber;
    shares.Amount = amount;
    if (shares.ADD() == 0) return true;
    rt::MESSAGE(std::string("Error Inserting ") + name + " Record");
    return false;
}

}  // namespace

bool WritePaymentRow(const APINVRecord& invoice, const PaymentAmounts& amounts, const StoredPayType& payType,
                     uint16_t coPayee, const rt::Text<10>& jobID) {
    return writeRow(APIP, "APInvPmt", invoice, amounts, payType, coPayee, jobID);
}

bool WriteLineShare(uint32_t detailID, const rt::Decimal& amount) {
    return writeShare(APDP, "APDetPmt", APIP, detailID, amount);
}

std::set<uint32_t> MarkedRows(uint32_t invoiceID) {
    std::set<uint32_t> marked;
    ReadInvoiceRows(APIP, invoiceID, [&] {
        if (markedByRun(APIP.Posted)) marked.insert(APIP.RecordID);
        return true;
    });
    return marked;
}

void RemoveLineShares(uint32_t detailID, const std::set<uint32_t>& marked) {
    ReadLinePayments(APDP, detailID, [&] {
        if (APDP.Posted == 0 && !marked.contains(APDP.APIPID) && APDP.DELETE() != 0) tellFailure(" Deleting APDetPmt");
        return true;
    });
}

void RemovePendingRows(uint32_t invoiceID) {
    APIP.CLEAR();
    APIP.InvoiceID = invoiceID;
    APIP.Posted = 0;
    if (APIP.DELETE(APIP.key("KEYINVOICEPOSTED")) != 0) tellFailure(" Deleting APInvPmt Record");
}

void RemovePendingPayment(const APINVRecord& invoice, bool clearLines) {
    if (isTrade(invoice)) {
        // Rows a check run has marked stay, and so do their shares.
        const std::set<uint32_t> marked = MarkedRows(invoice.InvoiceID);
        ReadInvoiceRows(APD, invoice.InvoiceID, [&] {
            RemoveLineShares(APD.DetailID, marked);
            if (clearLines && !APD.PendingPayments.value().isZero()) {
                APD.PendingPayments = rt::Decimal();
                if (APD.PUT() != 0) tellFailure(" Saving APDetail");
            }
            return true;
        });
    }
    RemovePendingRows(invoice.InvoiceID);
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

const rt::FieldList& SelectionFields() {
    static const rt::FieldList fields(
        API.declaration(),
        {"InvoiceID", "VendorID", "InvoiceNo", "Type", "JobID", "CostCode", "NotApproved", "HoldPayment",
         "ApprovedAmount", "Retention", "Payments", "Discount", "DiscountTaken", "DiscountExpires", "APAccount",
         "SPAccount", "PendingPayments", "RetentionToBePosted", "DiscountToBePosted", "PendingCoPayee",
         "PendingHandCheck", "PendingHandCheckDate", "PendingCheckingAccount"});
    return fields;
}

int PutInvoice() { return API.readInPart() ? API.PUT(SelectionFields()) : API.PUT(); }

namespace {

// Reads of the invoice's first row with the posted value only `fields` (and
// the key's): the list asks this of every open invoice.
bool hasRow(uint32_t invoiceID, uint32_t posted, const rt::FieldList& fields) {
    APIP.CLEAR();
    APIP.InvoiceID = invoiceID;
    APIP.Posted = posted;
    return APIP.GET(APIP.key("KEYINVOICEPOSTED"), fields) == 0;
}

}  // namespace

bool FirstPendingRow(uint32_t invoiceID) {
    static const rt::FieldList handCheck(APIP.declaration(), {"RecordID", "HandCheck"});
    return hasRow(invoiceID, 0, handCheck);
}

bool PartlyPaid(uint32_t invoiceID) {
    static const rt::FieldList key(APIP.declaration(), {"InvoiceID", "Posted"});
    return hasRow(invoiceID, 1, key);
}

bool MarkedByCheckRun(uint32_t invoiceID) {
    bool marked = false;
    ReadInvoiceRows(APIP, invoiceID, [&] {
        marked = markedByRun(APIP.Posted);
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

bool WriteBatchPaymentRow(const APINVBRecord& invoice, const PaymentAmounts& amounts, const StoredPayType& payType,
                          uint16_t coPayee, const rt::Text<10>& jobID) {
    return writeRow(APIPB, "APInvPmB", invoice, amounts, payType, coPayee, jobID);
}

bool WriteBatchLineShare(uint32_t detailID, const rt::Decimal& amount) {
    return writeShare(APDPB, "APDetPmB", APIPB, detailID, amount);
}

}  // namespace vlmap
