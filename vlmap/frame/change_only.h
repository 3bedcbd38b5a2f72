#pragma once
// Forms that never delete a record, and those that never add one either.

namespace vlmap {

// Refuses a delete request with the standard message ("Delete Not Allowed");
// true when it did, and the form then ends without opening.
bool RefusedDelete(int request);
// Refuses an insert or delete request with the standard message ("Insert
// Not Allowed", "Delete Not Allowed"); true when it did, and the form then
// ends without opening.
bool RefusedInsertOrDelete(int request);

}  // namespace vlmap
