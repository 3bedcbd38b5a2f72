#pragma once
// What the posting procedures read of the company's files, through buffers of
// their own so that the caller's buffers stay as they are.

#include <cstdint>

namespace suite {

// The invoice batch exists in APBATCH.
bool batchExists(uint16_t batch);

}  // namespace suite
