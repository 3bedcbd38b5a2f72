#pragma once
// The include rule of the layers, read from the sources. Each layer may
// include its own headers and those of the layers below it:
//
//     runtime   runtime
//     classlib  classlib, runtime
//     kits      kits, runtime
//     suite     suite, classlib, kits, runtime
//     vlmap     vlmap, suite, classlib, kits, runtime
//     desktop   desktop, kits, runtime (the desktop port, beside the layers:
//               only the host and its own tests use it)
//
// The host, the tests, the benchmarks and the tools may include every layer.
//
// Within vlmap the subsystems stand in an order, the floor first (frame,
// vendors, checkforms, formmaker, batches, checkrun, payments, invoices,
// voids, then the report folders): a folder includes its own headers,
// vlmap/procedures.h and, of a folder below it, only the headers that
// folder's services.h names. Files directly in vlmap/ are above them all.

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace layerstest {

// The includes of the .h and .cpp files under `root` (a source tree laid
// out as the project's: platform/runtime, platform/classlib, platform/kits,
// platform/suite, vlmap) that break the rule, one text each:
// "platform/runtime/x.h:3 includes suite/data/globals.h", and within vlmap
// with the reason ("...: a subsystem above it").
std::vector<std::string> includeRuleBreaches(const std::filesystem::path& root);

// vlmap's subsystems, the floor first: a folder may include its own headers,
// vlmap/procedures.h and, of a folder below it, the headers that folder's
// services.h exports (services.h itself or a header it includes).
const std::vector<std::string>& subsystems();
// A subsystem's place in that order; -1 for a folder in no place.
std::ptrdiff_t rankOf(const std::string& folder);

}  // namespace layerstest
