// The procedures the aging family exports by name.

#include "vlmap/aging/print_server.h"
#include "vlmap/procedures.h"

namespace {
constexpr suite::ExportedProcedure exported[] = {
    {"PrintAPAgingServer", PrintAPAgingServer, 0,
     "print the posted invoice analysis format REPORTFILTER names, and its cash projection"},
};
}  // namespace

const suite::ProcedureTable vlmap::agingProcedures = exported;
