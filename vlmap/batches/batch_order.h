#pragma once
// The order of the batch list: each batch has its place in APB:SortID. A
// batch moved up or down one trades places with its neighbour; moved to the
// top or the bottom it takes the place of the first (last) batch and every
// batch between moves one place towards where it was. The set of places
// stays the same, gaps included. The moves are one transaction over
// APBATCH: when any write fails the "Record swap error" message names the
// stage and the whole move is rolled back, so no place is lost or doubled.

#include <cstdint>
#include <functional>

namespace vlmap {

enum class BatchMove { UpOne = 1, DownOne = 2, ToTop = 3, ToBottom = 4 };

// Moves the batch in the APBATCH buffer (APBATCH open). `write` writes the
// batch in the buffer back (the file's PUT unless given). Answers the place
// the batch has afterwards; the buffer then holds it.
uint32_t BatchReorderSwap(BatchMove move, const std::function<int()>& write = {});

}  // namespace vlmap
