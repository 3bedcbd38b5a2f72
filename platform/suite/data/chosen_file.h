#pragma once
// Text written to a file the user names in a save dialog.

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

#include "runtime/store/output_ledger.h"
#include "runtime/window/user_port.h"

namespace suite {

// One cell of an exported line: TAB, CR, LF and every other control
// character become a blank, so the cell neither shifts its row's columns nor
// splits the row.
std::string cellText(std::string cell);

// Asks for the file with `dialog` (through the user port) and writes the
// `count` lines `line` gives (0 to count - 1, in order, each read as it is
// written, so the lines are never all in memory at once) to it, each ending
// in CR LF, replacing what the file held whole (written
// beside it and renamed over it once flushed). A name no output may take is
// refused, and a file that is not an earlier output of `mark` is replaced
// only when the user says so (rt::outputNameAccepted); the file written is
// recorded as `mark`'s (rt::recordOutput). Answers the path written;
// nothing when the user cancelled, or when the file could not be written,
// which the user is told in a message.
std::optional<std::string> writeLinesToChosenFile(const rt::FileDialog& dialog, const rt::OutputMark& mark,
                                                  std::size_t count,
                                                  const std::function<std::string(std::size_t)>& line);

}  // namespace suite
