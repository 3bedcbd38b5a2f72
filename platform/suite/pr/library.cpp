#include "suite/pr/library.h"

#include "classlib/requests.h"
#include "suite/pr/lookups.h"

namespace {
constexpr suite::ExportedProcedure exported[] = {
    {"BROWSEPREMP", BROWSEPREMP, cl::SelectRecord, "choose an employee", "Select an Employee"},
};
}  // namespace

suite::Library VLMPR("VLMPR", exported);
