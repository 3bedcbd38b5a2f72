// The procedures the lien waivers export by name.

#include "vlmap/liens/services.h"
#include "vlmap/procedures.h"

namespace {
// Pairs each lien waiver procedure's name with its function, a description and a window title, so
// that it can be found and started by name. The array is private to this file and is reached
// through lienProcedures, defined at the end. In every entry the text name repeats the function's
// name exactly, and the compiler can't check that match, so renaming a function means changing
// both. The first two titles likewise repeat the titles in their window declarations.
constexpr suite::ExportedProcedure exported[] = {
    {"LimitLienWaivers", LimitLienWaivers, 0, "the lien waivers by run: tag, change, delete and print them",
     "Print Lien Waiver Forms"},
    {"LookupAPLien", LookupAPLien, 0, "make a lien waiver from a job payment made earlier",
     "Create a Lien Waiver from a Previous Payment"},
    {"LimitLienDelete", LimitLienDelete, 0, "delete the tagged lien waivers, or earlier runs' by date, vendor and job",
     "Delete Lien Waivers"},
    {"PrintConditionalA", PrintConditionalA, 0,
     "print the shown run's tagged waivers: conditional waiver on a progress payment, form A", "Generating Report"},
    {"PrintConditionalB", PrintConditionalB, 0,
     "print the shown run's tagged waivers: conditional waiver on a progress payment, form B", "Generating Report"},
    {"PrintConditionalFinalA", PrintConditionalFinalA, 0,
     "print the shown run's tagged waivers: conditional waiver on the final payment, form A", "Generating Report"},
    {"PrintConditionalFinalB", PrintConditionalFinalB, 0,
     "print the shown run's tagged waivers: conditional waiver on the final payment, form B", "Generating Report"},
    {"PrintUnconditionalA", PrintUnconditionalA, 0,
     "print the shown run's tagged waivers: unconditional waiver upon a progress payment, form A", "Generating Report"},
    {"PrintUnconditionalB", PrintUnconditionalB, 0,
     "print the shown run's tagged waivers: unconditional waiver on a progress payment, form B", "Generating Report"},
    {"PrintUnconditionalFinalA", PrintUnconditionalFinalA, 0,
     "print the shown run's tagged waivers: unconditional release on the final payment, form A", "Generating Report"},
    {"PrintUnconditionalFinalB", PrintUnconditionalFinalB, 0,
     "print the shown run's tagged waivers: unconditional waiver on the final payment, form B", "Generating Report"},
    {"PrintAPLienReleaseFM", PrintAPLienReleaseFM, 0,
     "run the user-designed lien release FRB::REPORTSEARCHPATH and FRB::REPORTFILENAME name over the waivers marked for printing, or design it",
     "Report"},
};
}  // namespace

// The table is made from the whole array, so a new entry needs no count to be updated. The array
// has static storage and lasts as long as the program, even if the table only refers to it.
const suite::ProcedureTable vlmap::lienProcedures = exported;
