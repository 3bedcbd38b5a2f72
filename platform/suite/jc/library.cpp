#include "suite/jc/library.h"

#include "classlib/requests.h"
#include "suite/jc/lookups.h"

namespace {
constexpr suite::ExportedProcedure exported[] = {
    {"BROWSEJCHEADER", BROWSEJCHEADER, cl::SelectRecord, "choose a job", "Select a Job"},
    {"BROWSEJCCOST", BROWSEJCCOST, cl::SelectRecord, "choose a cost line of the job in JOBFIELD",
     "Select a Cost Code of Job"},
    {"BROWSEJCCODE", BROWSEJCCODE, cl::SelectRecord, "choose a cost code", "Select a Cost Code"},
};
}  // namespace

suite::Library VLMJC("VLMJC", exported);
