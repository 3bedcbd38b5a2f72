// The 1099 procedures the module exports by name.

#include "vlmap/procedures.h"
#include "vlmap/tax1099/magnetic_media_dialog.h"
#include "vlmap/tax1099/print_1099_mag.h"

namespace {
constexpr suite::ExportedProcedure exported[] = {
    {"MagneticMediaDialog", MagneticMediaDialog, 0,
     "the electronic-filing file of the tagged vendors for the 1099 year: transmitter, contact, file and folder",
     "Electronic 1099"},
    {"Print1099Mag", Print1099Mag, 0,
     "write the electronic-filing file of the tagged vendors for the 1099 year and show it", "Generating 1099"},
};
}  // namespace

const suite::ProcedureTable vlmap::tax1099Procedures = exported;
