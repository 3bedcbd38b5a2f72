#pragma once
// Opening a data file with repair: a locked file is opened again once, a
// missing file created when allowed, a key rebuilt when the user agrees. Every
// failure it cannot repair ends the program after its numbered message.

#include "runtime/store/file.h"

namespace vlmap {

// The access mode of a shared open: read and write, others may too.
inline constexpr int kSharedAccess = rt::ReadWrite | rt::DenyNone;

// Opens `file` and answers true whenever it returns; leaves ERRORCODE as the
// last open set it (52 for a file that was open already).
bool CheckOpen(rt::FileBase& file, bool create = true, bool skipCreate = false, int mode = kSharedAccess,
               bool shared = true);
// Creates the missing file and opens it; true when it is open.
bool CreateAndOpen(rt::FileBase& file, int mode, bool shared);

}  // namespace vlmap
