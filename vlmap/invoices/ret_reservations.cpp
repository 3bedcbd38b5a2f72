#include "vlmap/invoices/ret_reservations.h"

#include <set>

#include "runtime/store/errors.h"
#include "runtime/text.h"
#include "runtime/window/user_port.h"
#include "suite/data/access.h"
#include "suite/data/invoice_files.h"
#include "vlmap/batches/services.h"
#include "vlmap/frame/procedure_files.h"

namespace vlmap {
namespace {

// Enough for any burst of users on one invoice; a row refused this often is
// reported instead of looping for ever.
constexpr int kAttempts = 50;

// Adds `change` to the reservation of one earlier invoice, read and written
// afresh until no other user's write came between.
bool addReservation(uint32_t invoice, const rt::Decimal& change) {
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        API1.CLEAR();
        API1.InvoiceID = invoice;
        if (API1.GET(API1.key("KEYINVOICEID")) != 0) break;
        API1.RetentionToBePosted += change;
        API1.PayStatusFlag = API1.RetentionToBePosted.value().isZero() ? "O" : "U";
        const int written = API1.PUT();
        if (written == 0) return true;
        if (written != rt::kRecordChanged) break;
    }
    rt::MESSAGE(rt::CLIP(rt::ERROR()) + " Saving APInv");
    return false;
}

}  // namespace

Reservations ReleasedByLines(uint32_t invoiceID) {
    Reservations released;
    ReadInvoiceRows(APDB, invoiceID, [&] {
        released[APDB.RecInvID] += APDB.AmtRec.value();
        return true;
    });
    return released;
}

bool MoveReservations(Reservations& reserved, const Reservations& wanted) {
    ProcedureFiles files{Access.APINVALIAS};
    if (!files.Open()) return false;
    std::set<uint32_t> invoices;
    for (const auto& [id, amount] : reserved) invoices.insert(id);
    for (const auto& [id, amount] : wanted) invoices.insert(id);
    bool all = true;
    for (uint32_t id : invoices) {
        const auto now = reserved.find(id);
        const auto target = wanted.find(id);
        const rt::Decimal from = now == reserved.end() ? rt::Decimal() : now->second;
        const rt::Decimal to = target == wanted.end() ? rt::Decimal() : target->second;
        // A line met for the first time is written even when it releases 0:
        // that still settles the earlier invoice's pay status.
        const bool firstMet = now == reserved.end() && target != wanted.end();
        if (from == to && !firstMet) {
            if (target == wanted.end()) reserved.erase(id);
            continue;
        }
        if (!addReservation(id, to - from)) {
            all = false;
            continue;
        }
        if (target == wanted.end())
            reserved.erase(id);
        else
            reserved[id] = to;
    }
    return all;
}

}  // namespace vlmap
