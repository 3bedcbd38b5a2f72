/*
 * Removes waiver rows inside one transaction, either by emptying the tag queue or by testing each
 * row of the previous runs against the chosen ranges. Both ways load a row into the APLW buffer
 * first, and the range test and the delete then act on whatever that buffer holds, so neither may
 * run without a successful fetch.
 */
#include "vlmap/liens/waiver_deletion.h"

#include <vector>

#include "runtime/store/transaction.h"
#include "suite/data/globals_queues.h"
#include "suite/data/payment_files.h"
#include "vlmap/checkrun/services.h"

namespace vlmap {

namespace {

constexpr double kLockWaitSeconds = 5;

// Deletes the row in the APLW buffer; false (told) when it fails.
bool deleteRow() {
    if (APLW.DELETE() == 0) return true;
    TellLienFailure(LienDeleting);
    return false;
}

int deleteTagged() {
    int deleted = 0;
    // Going down keeps the positions still to come unchanged when an entry is removed: three tags
    // are taken as 3, 2, 1.
    for (std::size_t k = TAGQUE.records(); k >= 1; --k) {
        if (!TAGQUE.get(k)) continue;
        if (FetchLienRow(TAGQUE.TAGQUE) && deleteRow()) ++deleted;
        (void)TAGQUE.remove();
    }
    return deleted;
}

int deleteWithinLimits(const LienDeletionLimits& limits) {
    int deleted = 0;
    for (uint32_t id : LienRunIds(0))
        if (FetchLienRow(id) && APLW.CurrentRun == 0 && WithinLienDeletionLimits(limits) && deleteRow()) ++deleted;
    return deleted;
}

}  // namespace

bool WithinLienDeletionLimits(const LienDeletionLimits& limits) {
    // Both ends of a range belong to it: vendors 10 to 20 include 10 and 20. A range whose start
    // lies after its end lets no row pass.
    if (limits.dates) {
        const rt::Date date = limits.dateType == "U" ? APLW.CutoffDate : APLW.CheckDate;
        if ((limits.dateType == "C" || limits.dateType == "U") && (date < limits.dateFrom || date > limits.dateTo))
            return false;
    }
    if (limits.vendors && (APLW.VendorID < limits.vendorFrom || APLW.VendorID > limits.vendorTo)) return false;
    if (limits.jobs && (APLW.JobID < limits.jobFrom || APLW.JobID > limits.jobTo)) return false;
    return true;
}

std::optional<int> DeleteLienWaivers(const LienDeletionLimits& limits) {
    if (!rt::LOGOUT(kLockWaitSeconds, {APLW})) return std::nullopt;
    const int deleted = limits.tagged ? deleteTagged() : deleteWithinLimits(limits);
    rt::COMMIT();
    return deleted;
}

}  // namespace vlmap
