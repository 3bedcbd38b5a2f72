/*
 * Replaces an invoice's pending payment within a single transaction. StoreChangedPayment sets the
 * pending fields in the APINV buffer first, because writeRows reads the net amount, the hand
 * payment and the co-payee back from there; it then removes the old rows, writes the new ones and
 * puts the invoice. A trade invoice's lines pass through linesOf and tradeRows on the way. A step
 * that fails after the lock leads to a rollback and to the old buffer contents.
 */
#include "vlmap/payments/change_payments_rows.h"

#include <string>
#include <vector>

#include "runtime/store/errors.h"
#include "runtime/store/transaction.h"
#include "runtime/text.h"
#include "runtime/window/user_port.h"
#include "suite/data/invoice_files.h"
#include "suite/data/payment_files.h"
#include "vlmap/batches/services.h"
#include "vlmap/payments/change_payments_spread.h"
#include "vlmap/payments/payment_rows.h"

namespace vlmap {
namespace {

constexpr double kLockWaitSeconds = 5;

// The lines of one payment row: one job (blank for lines that are not job
// lines) and one co-payee.
struct RowGroup {
    rt::Text<10> job;
    uint16_t coPayee = 0;
    rt::Decimal paid{};
    rt::Decimal discount{};
    std::vector<std::pair<uint32_t, rt::Decimal>> shares{};  // line, its pending amount
};

struct Line {
    uint32_t id = 0;
    rt::Text<10> job;
    uint16_t coPayee = 0;
    rt::Decimal pending;
};

// Copies the lines out before a row is written, so that no write runs inside the read loop.
std::vector<Line> linesOf(uint32_t invoiceID) {
    std::vector<Line> lines;
    ReadInvoiceRows(APD, invoiceID, [&] {
        lines.push_back({APD.DetailID, rt::CLIP(APD.DetailType.str()) == "Job" ? APD.JobID : rt::Text<10>(),
                         APD.CoPayee, APD.PendingPayments});
        return true;
    });
    return lines;
}

// The trade invoice's rows, in the order their first lines come.
std::vector<RowGroup> tradeRows(const std::vector<Line>& lines, const rt::Decimal& discount) {
    std::vector<rt::Decimal> pending;
    for (const Line& line : lines) pending.push_back(line.pending);
    const std::vector<rt::Decimal> discounts = DiscountShares(discount, pending);
    std::vector<RowGroup> rows;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const Line& line = lines[i];
        // A line with nothing pending has a discount share of 0 as well, so skipping it loses
        // nothing.
        if (line.pending.isZero()) continue;
        RowGroup* row = nullptr;
        for (RowGroup& r : rows)
            if (r.job == line.job && r.coPayee == line.coPayee) row = &r;
        if (!row) row = &rows.emplace_back(RowGroup{.job = line.job, .coPayee = line.coPayee});
        // With 300 and 100 pending and a discount of 20 the discount shares are 15 and 5, so the
        // two lines add 285 and 95 here; `shares` keeps the gross 300 and 100.
        row->paid += line.pending - discounts[i];
        row->discount += discounts[i];
        row->shares.emplace_back(line.id, line.pending);
    }
    return rows;
}

bool writeRows(const ChangedPayment& payment) {
    const StoredPayType payType = StoredPayTypeOf(payment.payType, PendingHandPayment(API));
    bool written = true;
    // Testing the net amount alone would miss a payment wholly covered by its discount: 100 less
    // 100 leaves 0 to pay, yet needs a row.
    if (!API.PendingPayments.value().isZero() || !API.DiscountToBePosted.value().isZero()) {
        if (API.Type == "T") {
            for (const RowGroup& row : tradeRows(linesOf(API.InvoiceID), payment.discount)) {
                if (!WritePaymentRow(API, {row.paid, row.discount, {}}, payType, row.coPayee, row.job)) return false;
                // The call stands before && so that the row's later shares are still tried after a
                // failure; the false sticks and leads to the rollback.
                for (const auto& [line, amount] : row.shares) written = WriteLineShare(line, amount) && written;
            }
        } else {
            written = WritePaymentRow(API, {payment.amount - payment.discount, payment.discount, {}}, payType,
                                      API.PendingCoPayee, API.JobID);
        }
    }
    if (written && !payment.retention.isZero())
        written = WritePaymentRow(API, {{}, {}, payment.retention}, payType, API.PendingCoPayee, API.JobID);
    return written;
}

void setPendingFields(const ChangedPayment& payment) {
    API.PendingPayments = payment.amount - payment.discount;
    API.DiscountToBePosted = payment.discount;
    API.RetentionToBePosted = payment.retention;
    API.PendingHandCheck = payment.hand.number.str();
    API.PendingHandCheckDate = payment.hand.date;
    API.PendingCheckingAccount = payment.hand.account;
    API.PendingCoPayee = payment.coPayee;
}

}  // namespace

bool StoreChangedPayment(const ChangedPayment& payment) {
    if (!rt::LOGOUT(kLockWaitSeconds, {API, APD, APIP, APDP})) {
        if (rt::ERRORCODE() == rt::kFileLocked)
            rt::MESSAGE("The payment files are in use by another user.  Nothing was changed; please try again.",
                        "Payment Files In Use", rt::Icon::Exclamation);
        else
            rt::MESSAGE(rt::CLIP(rt::ERROR()) + " Saving APInv");
        return false;
    }
    const APINVRecord before = API.record();
    setPendingFields(payment);
    RemovePendingPayment(API, false);
    // An old pending row that survives the removal counts as a failure, rather than standing
    // beside the new ones.
    bool written = !FirstPendingRow(API.InvoiceID) && writeRows(payment);
    if (written && API.PUT() != 0) {
        rt::MESSAGE(rt::CLIP(rt::ERROR()) + " Saving APInv");
        written = false;
    }
    if (written && rt::COMMIT() == 0) return true;
    rt::ROLLBACK();
    // The rollback is for the files; this copy undoes the change in memory, for the whole record.
    static_cast<APINVRecord&>(API) = before;
    return false;
}

}  // namespace vlmap
