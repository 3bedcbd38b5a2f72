// The procedures the lien waivers export by name.

#include "vlmap/liens/services.h"
#include "vlmap/procedures.h"

namespace {
constexpr suite::ExportedProcedure exported[] = {
    {"LimitLienWaivers", LimitLienWaivers, 0, "the lien waivers by run: tag, change, delete and print them",
     "Print Lien Waiver Forms"},
    {"PrintConditionalA", PrintConditionalA, 0, "print the tagged waivers of the run DECIMALVARIABLE names as the conditional waiver on a progress payment, form A",
     "Printing Report"},
    {"PrintConditionalB", PrintConditionalB, 0, "print the tagged waivers of the run DECIMALVARIABLE names as the conditional waiver on a progress payment, form B",
     "Printing Report"},
    {"PrintConditionalFinalA", PrintConditionalFinalA, 0, "print the tagged waivers of the run DECIMALVARIABLE names as the conditional waiver on the final payment, form A",
     "Printing Report"},
    {"PrintConditionalFinalB", PrintConditionalFinalB, 0, "print the tagged waivers of the run DECIMALVARIABLE names as the conditional waiver on the final payment, form B",
     "Printing Report"},
    {"PrintUnconditionalA", PrintUnconditionalA, 0, "print the tagged waivers of the run DECIMALVARIABLE names as the unconditional waiver upon a progress payment, form A",
     "Printing Report"},
    {"PrintUnconditionalB", PrintUnconditionalB, 0, "print the tagged waivers of the run DECIMALVARIABLE names as the unconditional waiver on a progress payment, form B",
     "Printing Report"},
    {"PrintUnconditionalFinalA", PrintUnconditionalFinalA, 0, "print the tagged waivers of the run DECIMALVARIABLE names as the unconditional release on the final payment, form A",
     "Printing Report"},
    {"PrintUnconditionalFinalB", PrintUnconditionalFinalB, 0, "print the tagged waivers of the run DECIMALVARIABLE names as the unconditional waiver on the final payment, form B",
     "Printing Report"},
};
}  // namespace

const suite::ProcedureTable vlmap::lienProcedures = exported;
