#include "suite/po/library.h"

#include "classlib/requests.h"
#include "suite/po/lookups.h"

namespace {
constexpr suite::ExportedProcedure exported[] = {
    {"BROWSEPOMASTER", BROWSEPOMASTER, cl::SelectRecord, "choose a purchase order", "Select a Purchase Order"},
};
}  // namespace

suite::Library VLMPO("VLMPO", exported);
