// The procedures the lien waivers export by name.

#include "vlmap/liens/services.h"
#include "vlmap/procedures.h"

namespace {
constexpr suite::ExportedProcedure exported[] = {
    {"LimitLienWaivers", LimitLienWaivers, 0, "the lien waivers by run: tag, change, delete and print them",
     "Print Lien Waiver Forms"},
    {"LookupAPLien", LookupAPLien, 0, "make a lien waiver from a job payment made earlier",
     "Create a Lien Waiver from a Previous Payment"},
    {"LimitLienDelete", LimitLienDelete, 0, "delete the tagged lien waivers, or earlier runs' by date, vendor and job",
     "Delete Lien Waivers"},
};
}  // namespace

const suite::ProcedureTable vlmap::lienProcedures = exported;
