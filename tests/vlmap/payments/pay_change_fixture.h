#pragma once
// A company for the pending-payment windows: the invoice-entry company with
// the posted invoice files and their payment rows, vendors 42 (the invoice
// vendor), 7 and 65536, a checking and a card account, and today fixed at
// 1 June 2026. The payment files are checked after every test.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "runtime/date.h"
#include "runtime/decimal.h"
#include "suite/data/invoice_files.h"
#include "suite/data/payment_files.h"
#include "support/books_audit.h"
#include "vlmap/invoices/invoice_fixture.h"

namespace paychange {

inline const rt::Date kToday = rt::DATE(6, 1, 2026);

class PayChange : public invoicetest::InvoiceTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // A posted invoice of vendor 42 as `fill` sets it.
    static void addInvoice(uint32_t id, const char* type, const char* approved,
                           const std::function<void()>& fill = {});
    // A line of the invoice: its total, paid and pending amounts.
    static void addLine(uint32_t invoice, uint32_t id, const char* job, const char* total, const char* paid = "0",
                        const char* pending = "0", uint16_t coPayee = 0, const char* type = "Job");
    // Runs `procedure` on the invoice read into the APINV buffer, with the
    // invoice file open as a caller's is.
    static void runOn(uint32_t id, void (*procedure)());
    // A pending row of the invoice (as stored) with shares "detail:amount".
    static void addPendingRow(uint32_t invoice, const char* paid, const char* job, uint16_t coPayee,
                              const std::vector<std::pair<uint32_t, const char*>>& shares);
    // The invoice, its lines and its rows as stored.
    static APINVRecord storedInvoice(uint32_t id);
    static std::vector<APDETAILRecord> storedLines(uint32_t invoice);
    static std::vector<APINVPMTRecord> storedRows(uint32_t invoice);
    // "detail:amount" of each share of a row.
    static std::vector<std::string> sharesOf(uint32_t row);
    static std::string text(const rt::Decimal& value) { return value.toText(2); }

    // The payment files' outside audit at the end.
    vlmtest::PaymentFilesAudit audit_;
};

}  // namespace paychange
