#pragma once
// The size a benchmark runs at: its full size, or a small one when
// VLM_BENCH_SMALL is set. CI runs every benchmark program once at its small
// size, so a benchmark that no longer runs fails there.
//
//   const int kInvoices = bench::sized(20000, 200);

#include <cstdlib>

namespace bench {

inline int sized(int full, int small) { return std::getenv("VLM_BENCH_SMALL") ? small : full; }

}  // namespace bench
