// The form-maker procedures the module exports by name.

#include "vlmap/formmaker/print_ap_check_fm.h"
#include "vlmap/procedures.h"

namespace {
constexpr suite::ExportedProcedure exported[] = {
    {"PrintAPCheckFM", vlmap::PrintAPCheckFM, 0, "print the check-print file through a user-designed layout",
     "Printing Report"},
};
}  // namespace

const suite::ProcedureTable vlmap::formMakerProcedures = exported;
