#pragma once
// What the posting procedures read of the company's files, through buffers of
// their own so that the caller's buffers stay as they are.

#include <cstdint>
#include <string>

namespace suite {

// The invoice batch exists in APBATCH.
bool batchExists(uint16_t batch);

// Why the void postings' batch for unposted copies (DECIMALVARIABLE) is not
// usable; empty when it is (0: no copies).
std::string copiesBatchProblem();

}  // namespace suite
