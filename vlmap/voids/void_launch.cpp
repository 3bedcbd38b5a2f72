/*
 * Both launches check the right to post, settle which batch takes the invoice copies, and only
 * then call LaunchPosting, with type 10 for checks and 14 for tagged invoices. The dialogs return
 * nothing, so their answers are read afterwards through VoidBatchID, VoidProceed and
 * PlaceCopyInBatch.
 */
#include "vlmap/voids/void_launch.h"

#include <cstdint>

#include "runtime/window/user_port.h"
#include "suite/data/globals_queues.h"
#include "suite/data/invoice_files.h"
#include "vlmap/batches/services.h"
#include "vlmap/voids/batch_dialogs.h"

namespace vlmap {

namespace {

constexpr const char* kNoRight = "This user is not allowed to post Accounts Payable Invoices.";

// A file that fails to open counts as having no batch; reading one row is enough to prove there is
// one.
bool anyBatch() {
    rt::File<APBATCHRecord> batches(APBATCHDeclaration(), "APBATCHANY", "APBY");
    if (batches.OPEN() != 0) return false;
    const bool found = batches.SET() == 0 && batches.NEXT() == 0;
    batches.CLOSE();
    return found;
}

}  // namespace

bool PostCheckVoids(bool toBatch) {
    if (!MayPostInvoices(kNoRight)) return false;
    // Stays 0 when no copies are wanted.
    uint16_t batch = 0;
    if (toBatch) {
        if (!anyBatch()) {
            rt::MESSAGE("A check to be voided places unposted copies of its invoices in a batch, but there is no "
                        "invoice batch.|Add an invoice batch, then post the voids again.",
                        "No Invoice Batch", rt::Icon::Exclamation);
            return false;
        }
        GetBatchNumber();
        batch = VoidBatchID();
        if (!BatchExists(batch)) return false;  // the dialog was closed on no batch
    }
    return LaunchPosting({.posting = kVoidPostingName, .type = 10, .argument = batch});
}

bool PostInvoiceVoids(bool listed) {
    if (!MayPostInvoices(kNoRight)) return false;
    // An empty list refuses even while TAGQUE still holds rows.
    if (TAGQUE.records() == 0 || !listed) {
        rt::BEEP(rt::Icon::Exclamation);
        rt::MESSAGE("No invoices are tagged for voiding.", "No Tagged Invoices", rt::Icon::Exclamation);
        return false;
    }
    // Must precede the dialog, or an earlier run's consent could pass the check below.
    ClearVoidProceed();
    GetBatchNumber2();
    if (!VoidProceed()) return false;
    return LaunchPosting({.posting = kVoidPostingName,
                          .type = 14,
                          .argument = PlaceCopyInBatch() ? VoidBatchID() : uint16_t(0),
                          .backup = BacksUpBeforePosting()});
}

}  // namespace vlmap
