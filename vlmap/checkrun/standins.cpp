// The procedures of the check run that others call and that are not built
// yet. Each records its call with the values it was handed and answers
// through the body a test or the host set for its name; its line goes when
// the procedure is built.

#include <string>

#include "suite/standin/registry.h"
#include "vlmap/checkrun/print_procedures.h"

void AttachCheckPDFs() { suite::standIn("AttachCheckPDFs", "GLTRANS"); }
void DeleteCheckPdfs() { suite::standIn("DeleteCheckPdfs", ""); }
