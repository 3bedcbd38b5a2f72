// The reports the aging print server runs that are not built yet, and the
// open-as-of form and report. Each
// records its call with what it was handed and answers through the body a
// test or the host set for its name. A line goes when its report is built.

#include <functional>
#include <string>

#include "suite/data/globals.h"
#include "suite/standin/registry.h"
#include "vlmap/aging/asof_formats.h"
#include "vlmap/aging/print_server.h"
#include "vlmap/frame/formats/report_globals.h"

namespace {

void agingReport(const char* name) {
    suite::standIn(name, "APLIMITS",
                   {{"REPORTFILTER", REPORTFILTER.str()},
                    {"PDFFILENAME", PDFFILENAME.str()},
                    {"ManagerLimitEmployee", std::to_string(vlmap::ManagerLimitEmployee)},
                    {"VENDORUDLIMITS", std::to_string(vlmap::VENDORUDLIMITS)},
                    {"JOBUDLIMITS", std::to_string(vlmap::JOBUDLIMITS)}});
}

}  // namespace

void PrintAPOpenAsOf() { agingReport("PrintAPOpenAsOf"); }
void UpdateAPAsOfLimits() {
    suite::standIn("UpdateAPAsOfLimits", "APLIMITS", {{"GLOBALREQUEST", std::to_string(GLOBALREQUEST)}});
}
