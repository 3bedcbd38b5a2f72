#pragma once
// The import of a previewed file into a batch: one APINVB row per invoice and
// one APDETB row per distribution line kept, filled from the vendor, the
// batch and the company where the file says nothing.
//
// An invoice with lines gets PreTaxAmount = the sum of its line amounts and
// ApprovedAmount = that plus its tax, and the tax is spread over the lines by
// their amounts (the last line takes what is left), so that header and lines
// agree. A one-record file's line amount is the total less the tax. An
// invoice without lines keeps the total of the file.
//
// Everything is written in one transaction over APINVB and APDETB: a failed
// write takes back the whole import and names the invoice; the preview is
// left as it was. When the transaction cannot be had, nothing is written.
// The files APVENDOR, SYSTEMS and GLMASTER must be open, and APINVB and
// APDETB.

#include <string>

#include "vlmap/batches/import/import_queues.h"

struct APBATCHRecord;

namespace vlmap::batchio {

struct ImportOutcome {
    bool written = false;
    int invoices = 0;
    int lines = 0;
    std::string message;  // why nothing was written
};

ImportOutcome importIntoBatch(const ImportPreview& preview, const APBATCHRecord& batch);

}  // namespace vlmap::batchio
