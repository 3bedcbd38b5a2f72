#pragma once
// Prepaid batch invoices for the payment-row, instant-check and check-number
// tests: the payment files made beside the invoice files, a hand-check
// invoice with lines, and the checks of both payment families after a case.

#include <cstdint>
#include <functional>

#include "invoice_fixture.h"
#include "runtime/date.h"

struct APINVBRecord;

namespace invoicetest {

class PrepaidTest : public InvoiceTest {
protected:
    static constexpr uint32_t kInvoice = 500;
    static constexpr uint32_t kVendor = 42;
    static inline const rt::Date kPaid = rt::DATE(5, 4, 2026);

    void SetUp() override;
    void TearDown() override;

    // A hand-check invoice of vendor 42 paid by check 1234 from account
    // 1000 on kPaid: 1,000.00 approved, job J100; `edit` changes it.
    static void addInvoice(uint32_t id, const std::function<void(APINVBRecord&)>& edit = {});
    static void addLine(uint32_t invoice, uint32_t detail, const char* total);
    // Saves the invoice as the form does: its payment rows rebuilt.
    static void saveInvoice(uint32_t id);
    // The invoice's row as it stands on file.
    static APINVBRecord storedInvoice(uint32_t id);
    // Both payment families keep their rules.
    static void expectPaymentFilesSound();
};

}  // namespace invoicetest
