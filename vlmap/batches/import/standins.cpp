// The import's procedures not built yet, each recording its call with the
// source in the JCLIMITS buffer and answering through the body set for its
// name (cancelled without one); a line goes when its procedure is built.

#include "suite/data/report_files.h"
#include "suite/standin/registry.h"
#include "vlmap/batches/import/batch_io.h"

void UpdateAPInvImport() {
    suite::standIn("UpdateAPInvImport", "JCLIMITS", {{"JCL:LimitID", std::to_string(JCL.LimitID)}});
}
