#pragma once
// The preview of an import file: every line read by the source's layout and
// checked against the company's files (vendors, posted invoices, jobs and
// cost codes, equipment, accounts), the invoices and distribution lines kept
// and the findings listed. Nothing is written.
//
// The files read must be open: APVENDOR, APINV, JCHEADER, JCCOST, EQCOST,
// GLMASTER, SYSTEMS.

#include <string>

#include "vlmap/batches/import/import_queues.h"

namespace vlmap::batchio {

// `companyName` names the company in the duplicate-invoice finding.
ImportPreview previewImport(const ImportSource& source, const std::string& companyName);

}  // namespace vlmap::batchio
