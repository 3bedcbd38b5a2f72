#pragma once
// Who may change or delete a saved format. A locked format (Locked 1) with
// an owner belongs to that user: nobody else writes or deletes it. Most
// families free the format of an owner who no longer exists (the user was
// removed); the check register's lock rests on the owner's id alone.

#include "vlmap/frame/formats/format_file.h"

namespace vlmap {

enum class LockRule {
    OwnerMustExist,  // the lock holds while the owner is in USERFILE
    OwnerIdOnly,     // the lock holds whoever the owner is
};

// The format in the buffer is locked by a user other than the signed-on one.
// The USERFILE buffer is left as it was.
bool LockedByAnother(const FormatFile& formats, LockRule rule);

}  // namespace vlmap
