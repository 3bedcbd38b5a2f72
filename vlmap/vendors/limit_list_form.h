#pragma once
// The form of one row of a format's list or conditions, run from their
// editor (limit_list_editor.h) with the request insert, change or delete in
// GLOBALREQUEST; the row changed or deleted is in LL, a new one belongs to
// the format `file` (LL:LimitFile) numbered `id`. Answers GLOBALRESPONSE
// RequestCompleted when the row was written or deleted.

#include <cstdint>
#include <string>

#include "vlmap/vendors/limit_list_kinds.h"

namespace vlmap {

struct ListOwner {
    std::string file;  // "APLimits"
    std::uint32_t id = 0;
};

void EditListRow(const ListKind& kind, const ListOwner& owner);

}  // namespace vlmap
