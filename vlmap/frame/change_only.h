#pragma once
// Forms that change or view a record but never add or delete one.

namespace vlmap {

// Refuses an insert or delete request with the standard message ("Insert
// Not Allowed", "Delete Not Allowed"); true when it did, and the form then
// ends without opening.
bool RefusedInsertOrDelete(int request);

}  // namespace vlmap
