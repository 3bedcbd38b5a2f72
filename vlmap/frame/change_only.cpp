#include "vlmap/frame/change_only.h"

#include "classlib/error_class.h"
#include "classlib/requests.h"

namespace vlmap {

bool RefusedInsertOrDelete(int request) {
    if (request != cl::InsertRecord && request != cl::DeleteRecord) return false;
    cl::currentErrors().Throw(request == cl::InsertRecord ? cl::Msg::InsertNotAllowed : cl::Msg::DeleteNotAllowed);
    return true;
}

}  // namespace vlmap
