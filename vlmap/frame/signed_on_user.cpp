/*
 * Fetches the signed-on user's record by key: the buffer is cleared first, then given the user id
 * that the fetch looks up, and cleared again if the fetch fails.
 */
#include "vlmap/frame/signed_on_user.h"

#include <string>

#include "runtime/store/errors.h"
#include "runtime/text.h"
#include "runtime/window/user_port.h"
#include "suite/data/access.h"
#include "suite/data/globals.h"
#include "suite/data/system_files.h"

namespace vlmap {

bool ReadSignedOnUser(std::string_view failure) {
    USR.CLEAR();
    USR.USERID = USERID();
    if (Access.USERFILE.TryFetch(USR.key("KEYUSERID")) == 0) return true;
    if (!failure.empty()) rt::MESSAGE(rt::CLIP(rt::ERROR()) + std::string(failure));
    USR.CLEAR();
    return false;
}

}  // namespace vlmap
