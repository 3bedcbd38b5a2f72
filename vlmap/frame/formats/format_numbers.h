#pragma once
// Numbers of saved formats. A format that was never given a number (0) gets
// one before it is printed, and a copy gets its own: the number is drawn
// from the file's sequence and stays reserved for this user until it is
// stored, so a format another user adds meanwhile takes another number.

#include <cstdint>
#include <string>

#include "vlmap/frame/formats/format_file.h"

namespace vlmap {

// Draws the next number and clears the list rows left under it. 0 when none
// can be drawn (the runtime's error is shown). The buffer is left as it was.
std::uint32_t DrawFormatNumber(const FormatFile& formats);
// Reads the format at `position` again, gives it `number` and writes it
// back; false (the error shown, " Saving GLLimits") when that fails. The
// buffer then holds the format.
bool StoreFormatNumber(const FormatFile& formats, const std::string& position, std::uint32_t number);
// Adds the format in the buffer under `number` drawn before; false (the
// error shown, " Inserting GLLimits") when that fails.
bool AddFormatAs(const FormatFile& formats, std::uint32_t number);

// Removes the list rows (LIMLIST) kept under `number` of the file, all or
// none (in a transaction of its own where the caller has none open). A
// number just drawn belongs to no format, so rows under it were left by an
// add that was cancelled or cut off; the new format must not inherit them.
// "Load Defaults" removes a format's rows with it.
void ClearLeftoverLists(const FormatFile& formats, std::uint32_t number);

}  // namespace vlmap
