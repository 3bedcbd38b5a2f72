// The procedures the frame exports by name (VLMAP.INIT and VLMAP.KILL take
// the host's managers and are called as the module's entries instead).

#include "vlmap/frame/lifecycle.h"
#include "vlmap/procedures.h"

namespace {
constexpr suite::ExportedProcedure exported[] = {
    {"ToggleEasyAutoEntryAP", vlmap::ToggleEasyAutoEntryAP, 0, "switch auto entry as the user's setting says"},
};
}  // namespace

const suite::ProcedureTable vlmap::frameProcedures = exported;
