#pragma once
// The in-use mark of a batch (APB:InUseBy): advisory, a plain record field
// that names the user entering or tagging in the batch. A mark counts as
// another user's work only while that user is signed on to the company (has
// a NETUSER row); a mark left by a user who is gone is taken over without
// asking.

#include <string>
#include <string_view>

namespace vlmap {

// `user` is not the signed-on user and has a NETUSER row for COMPANYID. Read
// through a buffer of its own, so the caller's NETUSER buffer stays.
bool OtherUserSignedOn(std::string_view user);

// The "Batch In Use" question about the user who holds a batch: true when
// the user chose Proceed.
bool ProceedWithBatchInUse(std::string_view inUseBy);

}  // namespace vlmap
