#pragma once
// A company with what the invoice export and import read and write: vendor
// 12 (net 30 days) and 13, accounts, job J1 with cost code "100M", the
// company record with its control accounts, and batches 1 and 2, with the
// batch payment files, on the module's company. The files stay open while
// the test runs.

#include <functional>
#include <string>
#include <vector>

#include "runtime/date.h"
#include "suite/data/invoice_files.h"
#include "support/module_company.h"
#include "vlmap/batches/import/import_queues.h"

namespace batchiotest {

class BatchIo : public vlmtest::ModuleCompany {
public:
    BatchIo();
    void SetUp() override;
    void TearDown() override;
    // Closes the files the test opened, before a window opens its own.
    static void closeFiles();

    // A batch invoice (vendor 12, trade, dated 7 March 2026) and its lines.
    static uint32_t addInvoice(uint16_t batch, const std::function<void()>& fill);
    static void addLine(uint32_t invoice, const std::function<void()>& fill);

    // The invoices of a batch and the lines of an invoice, in key order.
    static std::vector<APINVBRecord> invoicesOf(uint16_t batch);
    static std::vector<APDETBRecord> linesOf(uint32_t invoice);

    // Posts the batch as the batch browse posts it, over a company whose
    // settings name every account, each in the chart, with March 2026 open.
    // SYSTEMS and GLMASTER are read open; the files are closed.
    static void postBatch(uint16_t batch);

    // The built-in source of the job-cost mode reading `file`.
    static vlmap::batchio::ImportSource builtInSource(const std::string& file, bool generic = false);
    std::string writeFile(const std::string& name, const std::string& text) const;
};

}  // namespace batchiotest
