#include "suite/gl/library.h"

#include "classlib/requests.h"
#include "suite/gl/lookups.h"

namespace {
constexpr suite::ExportedProcedure exported[] = {
    {"BROWSEGLMASTER", BROWSEGLMASTER, cl::SelectRecord, "choose a general-ledger account", "Select an Account"},
    {"BROWSEGLFISCAL", BROWSEGLFISCAL, cl::SelectRecord, "choose a fiscal period", "Select a Fiscal Period"},
    {"SELECTAPBATCH", SELECTAPBATCH, cl::SelectRecord, "choose an invoice batch", "Select a Payables Batch"},
};
}  // namespace

suite::Library VLMGL("VLMGL", exported);
