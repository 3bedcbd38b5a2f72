#pragma once
// A record's attachments: the IMAGES rows of its owner type ("APVendor",
// "APInvB") and number, with their stored copies.

#include <cstdint>
#include <string_view>

namespace vlmap {

// Removes every attachment of the owner: each row, then its stored copy
// (REMOVEIMAGEFILE). IMAGES must be open. Answers how many rows were
// deleted; a row that cannot be deleted is reported by the error manager,
// keeps its copy, and the rest are still removed.
int RemoveAttachments(std::string_view ownerType, uint32_t ownerID);

}  // namespace vlmap
