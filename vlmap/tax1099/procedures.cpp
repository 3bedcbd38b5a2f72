// The 1099 procedures the module exports by name.

#include "classlib/requests.h"
#include "vlmap/procedures.h"
#include "vlmap/tax1099/services.h"

namespace {
// Each row pairs a name spelled exactly like its function with that function, a request, a
// description and a message. Since the vendor form opens the previews by name, changing a string
// here cuts off whoever asks for the old one. The request fits the work: InsertRecord for the
// history form, ChangeRecord for the two previews of an existing vendor's year, and 0 for the
// other rows, which act on no single record.
constexpr suite::ExportedProcedure exported[] = {
    {"UpdateAPHist", UpdateAPHist, cl::InsertRecord, "add, change or view one vendor's 1099 history for a year",
     "Adding a Vendor Record"},
    {"Print1099Setup", Print1099Setup, 0,
     "the year's 1099 vendors tagged for the forms and the electronic file, the print settings, the history rebuilt",
     "1099 Printing Options"},
    {"Print1099LaserVer", Print1099LaserVer, 0,
     "the 1099-MISC and 1099-INT forms of the tagged vendors and the 1096, on the saved 1099 settings",
     "Generating Report"},
    {"RecalcYTD", RecalcYTD, 0, "the year of a year-to-date recalculation", "Recalculate Balances"},
    {"Preview1099Misc", Preview1099Misc, cl::ChangeRecord,
     "one vendor's year as its 1099-MISC: the amount in one box or spread by hand", "Previewing 1099-MISC"},
    {"Preview1099Int", Preview1099Int, cl::ChangeRecord,
     "one vendor's year as its 1099-INT: the amount in one box or spread by hand", "Previewing 1099-INT"},
    {"MagneticMediaDialog", MagneticMediaDialog, 0,
     "the electronic-filing file of the tagged vendors for the 1099 year: transmitter, contact, file and folder",
     "Electronic 1099"},
    {"Print1099Mag", Print1099Mag, 0,
     "write the electronic-filing file of the tagged vendors for the 1099 year and show it", "Generating 1099"},
    {"Print1099MiscLaser", Print1099MiscLaser, 0,
     "the 1099-MISC forms of the tagged vendors for the 1099 year, on preprinted or blank paper", "Generating Report"},
    {"Print1099IntLaser", Print1099IntLaser, 0,
     "the 1099-INT forms of the tagged vendors for the 1099 year, on preprinted or blank paper", "Generating Report"},
    {"Print1096", Print1096, 0, "the 1096 summary of the 1099 forms just printed", "Generating Report"},
};
}  // namespace

// The qualified name defines an object that an included header must already declare inside vlmap;
// without that declaration this line does not compile. The rows stay private to this source and
// are reached only through this table.
const suite::ProcedureTable vlmap::tax1099Procedures = exported;
