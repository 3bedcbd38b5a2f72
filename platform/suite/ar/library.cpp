#include "suite/ar/library.h"

#include "classlib/requests.h"
#include "suite/ar/lookups.h"

namespace {
constexpr suite::ExportedProcedure exported[] = {
    {"BROWSEARCUST", BROWSEARCUST, cl::SelectRecord, "choose a customer"},
    {"BROWSECMMASTER", BROWSECMMASTER, cl::SelectRecord, "choose a contact"},
};
}  // namespace

suite::Library VLMAR("VLMAR", exported);
