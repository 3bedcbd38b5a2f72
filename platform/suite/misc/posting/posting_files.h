#pragma once
// The postings' own record buffers, so that the caller's buffers stay as they
// are, and the opening of the files a posting writes: each posting names them
// to its journal, whose transaction covers them.

#include <memory>
#include <vector>

#include "suite/data/gl_files.h"
#include "suite/data/invoice_files.h"
#include "suite/data/jc_files.h"
#include "suite/data/payment_files.h"
#include "suite/data/po_files.h"
#include "suite/data/system_files.h"
#include "suite/data/vendor_files.h"

namespace suite::post {

extern thread_local rt::File<APBATCHRecord> Batches;
extern thread_local rt::File<APINVBRecord> BatchInvoices;
extern thread_local rt::File<APDETBRecord> BatchLines;
extern thread_local rt::File<APINVPMBRecord> BatchPayments;
extern thread_local rt::File<APDETPMBRecord> BatchLinePayments;
extern thread_local rt::File<APINVRecord> Invoices;
extern thread_local rt::File<APDETAILRecord> InvoiceLines;
extern thread_local rt::File<APINVPMTRecord> Payments;
extern thread_local rt::File<APDETPMTRecord> LinePayments;
extern thread_local rt::File<JCCOSTRecord> CostCodes;
extern thread_local rt::File<PORECRecord> Receipts;
extern thread_local rt::File<PODETAILRecord> OrderLines;
extern thread_local rt::File<POMASTERRecord> Orders;
extern thread_local rt::File<NOTESRecord> Notes;
extern thread_local rt::File<IMAGESRecord> Attachments;
extern thread_local rt::File<GLFISCALRecord> Periods;
extern thread_local rt::File<SYSTEMSRecord> System;

// The files every posting reads: the fiscal periods and the system record.
std::vector<rt::FileBase*> postingReadFiles();

// Opens the files given (creating a missing one) for as long as it lives and
// closes those it opened. Throws PostingError naming a file that cannot be
// opened.
class OpenFiles {
public:
    explicit OpenFiles(const std::vector<rt::FileBase*>& files);
    ~OpenFiles();
    OpenFiles(const OpenFiles&) = delete;
    OpenFiles& operator=(const OpenFiles&) = delete;

    const std::vector<rt::FileBase*>& files() const { return files_; }

private:
    std::vector<rt::FileBase*> files_;
    std::vector<rt::FileBase*> opened_;
};

}  // namespace suite::post
