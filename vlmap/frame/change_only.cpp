#include "vlmap/frame/change_only.h"

#include "classlib/error_class.h"
#include "classlib/requests.h"

namespace vlmap {

bool RefusedDelete(int request) {
    if (request != cl::DeleteRecord) return false;
    cl::currentErrors().Throw(cl::Msg::DeleteNotAllowed);
    return true;
}

bool RefusedInsertOrDelete(int request) {
    if (request != cl::InsertRecord) return RefusedDelete(request);
    cl::currentErrors().Throw(cl::Msg::InsertNotAllowed);
    return true;
}

}  // namespace vlmap
