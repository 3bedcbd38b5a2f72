#pragma once
// The deletion of lien-waiver rows: either the tagged rows, whatever their
// run, or the rows of the previous runs that pass every range chosen. It
// runs in one transaction over APLIEN, so another user sees all of it or
// none; when that transaction cannot be had within five seconds nothing is
// deleted.

#include <cstdint>
#include <optional>

#include "runtime/date.h"
#include "runtime/text.h"

namespace vlmap {

// The window's choices; a box is 1 when checked.
struct LienDeletionLimits {
    uint8_t tagged = 0;  // the rows tagged in TAGQUE; the ranges are not used
    uint8_t dates = 0;
    rt::Text<1> dateType = "C";  // "C" the check date, "U" the cutoff date
    rt::Date dateFrom = 0;
    rt::Date dateTo = 0;
    uint8_t vendors = 0;
    uint32_t vendorFrom = 0;
    uint32_t vendorTo = 0;
    uint8_t jobs = 0;
    rt::Text<10> jobFrom;
    rt::Text<10> jobTo;
};

// Whether the row in the APLW buffer passes every range checked.
bool WithinLienDeletionLimits(const LienDeletionLimits& limits);

// Deletes the rows `limits` names (APLIEN open) and answers how many went;
// nothing when the transaction could not be had. The tagged ids are taken
// from the last to the first and each leaves TAGQUE, whether or not its row
// could still be read. A delete that fails is told and not counted, and
// the pass goes on; the deletions made stand.
std::optional<int> DeleteLienWaivers(const LienDeletionLimits& limits);

}  // namespace vlmap
