#include "suite/eq/library.h"

#include "classlib/requests.h"
#include "suite/eq/lookups.h"

namespace {
constexpr suite::ExportedProcedure exported[] = {
    {"BROWSEEQHEADER", BROWSEEQHEADER, cl::SelectRecord, "choose a piece of equipment", "Select Equipment"},
    {"BROWSEEQCOST", BROWSEEQCOST, cl::SelectRecord, "choose a cost category of the equipment in EQUIPFIELD",
     "Select a Cost Category of Equipment"},
};
}  // namespace

suite::Library VLMEQ("VLMEQ", exported);
