// The check and voucher form procedures the module exports by name.

#include "vlmap/checkforms/custom_forms.h"
#include "vlmap/checkforms/laser_forms.h"
#include "vlmap/checkforms/preprinted_forms.h"
#include "vlmap/procedures.h"

namespace {
constexpr suite::ExportedProcedure exported[] = {
    {"PrintAP9020", vlmap::PrintAP9020, 0, "print the check-print file on preprinted stock 9020", "Printing Report"},
    {"PrintAP9021", vlmap::PrintAP9021, 0, "print the check-print file on preprinted stock 9021", "Printing Report"},
    {"PrintAP9022", vlmap::PrintAP9022, 0, "print the check-print file on preprinted stock 9022", "Printing Report"},
    {"PrintAP9022W", vlmap::PrintAP9022W, 0, "print the check-print file on preprinted stock 9022W", "Printing Report"},
    {"PrintAP9024", vlmap::PrintAP9024, 0, "print the check-print file on preprinted stock 9024", "Printing Report"},
    {"PrintAP9025", vlmap::PrintAP9025, 0, "print the check-print file on preprinted stock 9025", "Printing Report"},
    {"PrintAPLaser", vlmap::PrintAPLaser, 0, "print the check-print file on laser check stock", "Printing Report"},
    {"PrintAPLaserBlank", vlmap::PrintAPLaserBlank, 0, "print the check-print file on blank laser stock",
     "Printing Report"},
    {"PrintAPCkCustom", vlmap::PrintAPCkCustom, 0, "print the check-print file on the custom check layout",
     "Printing Report"},
    {"PrintAPCkCustomQX", vlmap::PrintAPCkCustomQX, 0, "print the check-print file on the custom QX check layout",
     "Printing Report"},
};
}  // namespace

const suite::ProcedureTable vlmap::checkFormProcedures = exported;
