// The lien-waiver procedures not built yet. Each records its call with what
// it was handed and answers through the body a test or the host set for its
// name. A line goes when its procedure is built.

#include <string>

#include "kits/formmaker/runtime_report.h"
#include "suite/standin/registry.h"
#include "vlmap/liens/services.h"

void PrintAPLienReleaseFM() {
    suite::standIn("PrintAPLienReleaseFM", "APLIEN",
                   {{"REPORTSEARCHPATH", FRB::REPORTSEARCHPATH.str()},
                    {"REPORTFILENAME", FRB::REPORTFILENAME.str()},
                    {"REPORTEDITACTION", std::to_string(FRB::REPORTEDITACTION.load())}});
}
