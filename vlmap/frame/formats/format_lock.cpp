#include "vlmap/frame/formats/format_lock.h"

#include "classlib/record_copy.h"
#include "runtime/store/errors.h"
#include "suite/data/globals.h"
#include "suite/data/system_files.h"
#include "vlmap/frame/procedure_files.h"

namespace vlmap {

namespace {

// Whether user `id` (its first three characters) is in USERFILE; a user
// file that cannot be read keeps the lock.
bool userExists(const std::string& id) {
    cl::RecordCopy held(USR);
    held.takeFrom(USR);
    bool found = true;
    if (QuietFiles users{&USR}; users.Opened()) {
        USR.CLEAR();
        USR.USERID = rt::cutChars(id, 3);
        found = USR.TRYGET(USR.key("KEYUSERID")) != rt::kRecordNotFound;
    }
    held.putInto(USR);
    return found;
}

}  // namespace

bool LockedByAnother(const FormatFile& formats, LockRule rule) {
    const std::string owner = formats.userId->str();
    if (*formats.locked != 1 || owner.empty() || owner == USERID().str()) return false;
    return rule == LockRule::OwnerIdOnly || userExists(owner);
}

}  // namespace vlmap
