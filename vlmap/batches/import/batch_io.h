#pragma once
// The batch browse's export, import and batch lookup, and the program that
// shows an exported file (VLM_TEXT_VIEWER, else the desktop's opener).

#include <string>

// The batch in the APBATCH buffer written to a text file.
void ExportAPInv();
// "Select an Invoice Batch": run with GLOBALREQUEST 4 it answers 1 with the
// chosen batch in the APBATCH buffer, or 2 with the buffer as it was.
void LookupAPBatch();

namespace vlmap::batchio {
std::string TextViewerProgram();
}  // namespace vlmap::batchio
