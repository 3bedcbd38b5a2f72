#pragma once
// Text written to a file the user names in a save dialog.

#include <optional>
#include <string>
#include <vector>

#include "runtime/window/user_port.h"

namespace suite {

// Asks for the file with `dialog` (through the user port) and writes `lines`
// to it, each ending in CR LF, replacing what the file held. Answers the
// path written; nothing when the user cancelled, or when the file could not
// be written, which the user is told in a message.
std::optional<std::string> writeLinesToChosenFile(const rt::FileDialog& dialog,
                                                  const std::vector<std::string>& lines);

}  // namespace suite
