#include "suite/gl/library.h"

#include "classlib/requests.h"
#include "suite/gl/lookups.h"

namespace {
constexpr suite::ExportedProcedure exported[] = {
    {"BROWSEGLMASTER", BROWSEGLMASTER, cl::SelectRecord, "choose a general-ledger account"},
    {"BROWSEGLFISCAL", BROWSEGLFISCAL, cl::SelectRecord, "choose a fiscal period"},
    {"SELECTAPBATCH", SELECTAPBATCH, cl::SelectRecord, "choose an invoice batch"},
};
}  // namespace

suite::Library VLMGL("VLMGL", exported);
