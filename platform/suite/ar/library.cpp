#include "suite/ar/library.h"

#include "classlib/requests.h"
#include "suite/ar/lookups.h"

namespace {
constexpr suite::ExportedProcedure exported[] = {
    {"BROWSEARCUST", BROWSEARCUST, cl::SelectRecord, "choose a customer", "Select a Customer"},
    {"BROWSECMMASTER", BROWSECMMASTER, cl::SelectRecord, "choose a contact", "Select a Contact"},
};
}  // namespace

suite::Library VLMAR("VLMAR", exported);
