#include "vlmap/batches/remove_batch_payment.h"

#include "runtime/store/errors.h"
#include "runtime/window/user_port.h"
#include "suite/data/invoice_files.h"
#include "suite/data/payment_files.h"
#include "vlmap/batches/invoice_rows.h"

namespace vlmap {
namespace {

void tellFailure(const char* what) { rt::MESSAGE(rt::CLIP(rt::ERROR()) + what); }

}  // namespace

bool RemoveBatchPayment(uint32_t invoiceID) {
    bool sound = true;
    const auto failed = [&](const char* step) {
        tellFailure(step);
        sound = false;
    };
    ReadInvoiceRows(APIPB, invoiceID, [&] {
        if (APIPB.DELETE() != 0) failed(" Deleting APInvPmB");
        return true;
    });
    ReadInvoiceRows(APDB, invoiceID, [&] {
        if (!APDB.Payments.value().isZero()) {
            APDB.Payments = rt::Decimal();
            if (APDB.PUT() != 0) failed(" Saving APDetB");
        }
        ReadLinePayments(APDPB, APDB.DetailID, [&] {
            if (APDPB.DELETE() != 0) failed(" Deleting APDetPmB");
            return true;
        });
        return true;
    });
    return sound;
}

}  // namespace vlmap
