// The check run's procedures the module exports by name.

#include "vlmap/checkrun/check_options.h"
#include "vlmap/procedures.h"

namespace {
constexpr suite::ExportedProcedure exported[] = {
    {"CheckOptions", CheckOptions, 0, "prepare a check run on the pending payments: account, numbers, checks"},
};
}  // namespace

const suite::ProcedureTable vlmap::checkRunProcedures = exported;
