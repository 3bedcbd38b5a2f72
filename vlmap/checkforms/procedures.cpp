// The check and voucher form procedures the module exports by name.

#include "vlmap/checkforms/custom_forms.h"
#include "vlmap/checkforms/laser_forms.h"
#include "vlmap/checkforms/preprinted_forms.h"
#include "vlmap/procedures.h"

namespace {
constexpr suite::ExportedProcedure exported[] = {
    {"PrintAP9020", vlmap::PrintAP9020, 0, "print the check-print file on preprinted stock 9020"},
    {"PrintAP9021", vlmap::PrintAP9021, 0, "print the check-print file on preprinted stock 9021"},
    {"PrintAP9022", vlmap::PrintAP9022, 0, "print the check-print file on preprinted stock 9022"},
    {"PrintAP9022W", vlmap::PrintAP9022W, 0, "print the check-print file on preprinted stock 9022W"},
    {"PrintAP9024", vlmap::PrintAP9024, 0, "print the check-print file on preprinted stock 9024"},
    {"PrintAP9025", vlmap::PrintAP9025, 0, "print the check-print file on preprinted stock 9025"},
    {"PrintAPLaser", vlmap::PrintAPLaser, 0, "print the check-print file on laser check stock"},
    {"PrintAPLaserBlank", vlmap::PrintAPLaserBlank, 0, "print the check-print file on blank laser stock"},
    {"PrintAPCkCustom", vlmap::PrintAPCkCustom, 0, "print the check-print file on the custom check layout"},
    {"PrintAPCkCustomQX", vlmap::PrintAPCkCustomQX, 0, "print the check-print file on the custom QX check layout"},
};
}  // namespace

const suite::ProcedureTable vlmap::checkFormProcedures = exported;
