#pragma once
// A company with purchase orders for the reconciliation tests: the invoice
// fixture's files and the purchase-order files, rows added and read back.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "invoice_fixture.h"
#include "suite/data/invoice_files.h"
#include "suite/data/po_files.h"

namespace invoicetest {

// Rows of the purchase-order files, each added with the file opened for it
// and closed again.

// A purchase order numbered `id` ("PO<id>") of vendor 10.
void addOrder(uint32_t id, const char* taxRate, const char* taxAmount, const std::function<void()>& edit = {});
// A line of order `order`: `quantity` ordered at `price`, coded `taxable`.
void addOrderLine(uint32_t order, uint32_t detail, const char* quantity, const char* price, uint8_t taxable,
                  const std::function<void()>& edit = {});
// Line `detail` as `edit` changes it, written back.
void setOrderLine(uint32_t detail, const std::function<void()>& edit);
// A batch invoice numbered `id` carrying order `order`.
void addOrderInvoice(uint32_t id, uint32_t order);
// A reconciliation row of `invoice` on line `detail`: "I" an invoice in a
// batch, "P" a posted one.
void addReconciliation(uint32_t invoice, uint32_t detail, const char* quantity, const char* tax,
                       const char* type = "I");

PODETAILRecord orderLine(uint32_t detail);
std::vector<APDETBRecord> invoiceLines(uint32_t invoice);
std::vector<PORECRecord> reconciliations(uint32_t invoice);

// The invoice fixture with the purchase-order files.
class POTest : public InvoiceTest {
protected:
    void SetUp() override;
};

}  // namespace invoicetest
