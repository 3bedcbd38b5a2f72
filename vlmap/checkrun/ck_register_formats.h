#pragma once
// What the check register's browse and form share about a format (a
// GLLIMITS record of "AP Check Register"): its number, printing it, its
// defaults, and who may change it.

#include <cstdint>
#include <string>

namespace vlmap::checkrun {

inline constexpr int32_t kDefaultBarColour = 14155735;  // pale green

// Draws the next format number for a format that has none. The number stays
// reserved for this user until StoreFormatNumber saves it, so a format added
// meanwhile by another user takes another number. 0 when none can be drawn
// (the runtime's error is shown). The GLLIMITS buffer is left as it was.
uint32_t DrawFormatNumber();
// Reads the format at `position` again, gives it `number` and writes it back;
// false (the error shown) when that fails. The buffer then holds the format.
bool StoreFormatNumber(const std::string& position, uint32_t number);

// Prints the format numbered `number`: REPORTFILTER names it, the register
// runs, and preview is on again afterwards (a direct print lasts one run).
void PrintRegisterFormat(uint32_t number);

// Removes the list rows (LIMLIST, "GLLimits") kept under `number`. A number
// just drawn belongs to no format, so rows under it were left by an add that
// was cancelled or cut off; the new format must not inherit them.
void ClearLeftoverLists(uint32_t number);

// The format in the GLLIMITS buffer is locked by another user.
bool LockedByAnother();

// The format's defaults: the report, its owner (the signed-on user), the
// bar colour and the company's checking account (from the first SYSTEMS
// record, the file open). False when that record could not be read: the
// account is then whatever the company buffer holds.
bool SetFormatDefaults();

}  // namespace vlmap::checkrun
