#pragma once
// Marking the rows a designed release prints: the company block filled from
// the company record, then APLW:Print 1 on exactly the tagged rows (an id
// whose row is gone is passed over), whatever run they belong to, and 0 on
// every other row. The marks are the file's, shared by every user.
//
// The marking is one transaction over APLIEN: another user's release sees
// the marks before it or after it, never half of them. A failed write is
// told with " Saving APLien" and the marking goes on.

namespace vlmap {

void MarkDesignedReleaseRows();

}  // namespace vlmap
