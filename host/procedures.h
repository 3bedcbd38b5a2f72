#pragma once
// The procedures the host can run by name: those of the module's
// subsystems, then those of the suite's libraries, each read from its
// library's own table.

#include <string_view>
#include <vector>

#include "suite/data/library.h"

namespace host {

using Procedure = suite::ExportedProcedure;

const std::vector<Procedure>& procedures();
// The procedure of that name (any case), or nullptr.
const Procedure* findProcedure(std::string_view name);

}  // namespace host
