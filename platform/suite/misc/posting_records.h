#pragma once
// What the posting procedures read of the company's files, through buffers of
// their own so that the caller's buffers stay as they are.

#include <cstdint>
#include <string>

namespace suite {

// The signed-on user's NETUSER row (USERID, COMPANYID) holds `posting` as the
// posting the user runs.
bool postingMarked(const std::string& posting);
// The invoice batch exists in APBATCH.
bool batchExists(uint16_t batch);

}  // namespace suite
