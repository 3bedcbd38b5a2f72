#include "suite/in/library.h"

#include "classlib/requests.h"
#include "suite/in/lookups.h"

namespace {
constexpr suite::ExportedProcedure exported[] = {
    {"BROWSEINMASTER", BROWSEINMASTER, cl::SelectRecord, "choose an inventory item", "Select an Item"},
    {"BROWSEINVENDOR", BROWSEINVENDOR, cl::SelectRecord, "choose an item of the vendor in REPORTFILTER",
     "Select an Item of Vendor"},
    {"BROWSEINLOC", BROWSEINLOC, cl::SelectRecord, "choose an inventory location", "Select a Location"},
    {"BROWSEINBIN", BROWSEINBIN, cl::SelectRecord, "choose an area of the location in JOBFIELD",
     "Select an Area of Location"},
};
}  // namespace

suite::Library VLMIN("VLMIN", exported);
