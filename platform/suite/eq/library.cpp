#include "suite/eq/library.h"

#include "classlib/requests.h"
#include "suite/eq/lookups.h"

namespace {
constexpr suite::ExportedProcedure exported[] = {
    {"BROWSEEQHEADER", BROWSEEQHEADER, cl::SelectRecord, "choose a piece of equipment"},
    {"BROWSEEQCOST", BROWSEEQCOST, cl::SelectRecord, "choose a cost category of the equipment in EQUIPFIELD"},
};
}  // namespace

suite::Library VLMEQ("VLMEQ", exported);
