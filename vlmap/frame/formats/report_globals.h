#pragma once
// What the start of a report hands the report that prints a saved format,
// and the readability bars' counter: one set per thread, so two reports
// printing at once on two threads never read each other's.

#include <cstdint>

namespace vlmap {

// The format about to print has conditions on the vendors' (the jobs')
// user-defined fields: LIMLIST rows "APVendorUD" ("JCHeaderUD").
extern thread_local std::uint8_t VENDORUDLIMITS;
extern thread_local std::uint8_t JOBUDLIMITS;
// The job manager to whose jobs the aging reports are limited; 0 none.
extern thread_local std::int32_t ManagerLimitEmployee;
// The readability bars' counter over the bands printed, 0 when a report
// starts: 1 to 3 shaded, 4 to 6 plain.
extern thread_local int BARCOUNTER;

}  // namespace vlmap
