#pragma once
// The batch browse's export, import and batch lookup, and the program that
// shows an exported file (VLM_TEXT_VIEWER, else the desktop's opener).

#include <cstdint>
#include <string>
#include <vector>

#include "vlmap/batches/import/import_queues.h"

// The batch in the APBATCH buffer written to a text file.
void ExportAPInv();
// "Select an Invoice Batch": run with GLOBALREQUEST 4 it answers 1 with the
// chosen batch in the APBATCH buffer, or 2 with the buffer as it was.
void LookupAPBatch();
// "Import AP Invoices": the import sources, a file previewed by one of them
// and imported into the batch in the APBATCH buffer.
void ImportAPInv();
// "Errors Were Encountered": ImportErrorQueue shown; ImportProceed is
// cleared when the user cancels.
void BrowseErrQue();
// The import source form, its record in the JCLIMITS buffer.
void UpdateAPInvImport();
// The source form's pickers of a header and a detail field.
void UpdateAPInvImportItem();
void UpdateAPDetailImportItem();

namespace vlmap::batchio {
std::string TextViewerProgram();
// What BrowseErrQue shows and answers.
extern thread_local uint8_t ImportProceed;
extern thread_local std::vector<ImportFinding> ImportErrorQueue;
}  // namespace vlmap::batchio
