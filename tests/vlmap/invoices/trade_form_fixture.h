#pragma once
// The trade invoice form's company: accounts, jobs, two vendors, batch 1
// and the files the form opens; COSTCODELEN 2 and JOBIDLEN 5.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "invoice_fixture.h"
#include "suite/data/invoice_files.h"

namespace invoicetest {

inline constexpr const char* kAddingInvoice = "Adding a Trade Invoice";
inline constexpr const char* kChangingInvoice = "Changing a Trade Invoice";
inline constexpr const char* kAddingLine = "Adding Invoice Detail";

class TradeForm : public InvoiceTest {
protected:
    void SetUp() override;
    void TearDown() override;
    // Runs the form with the request on the invoice numbered `invoice`
    // (change, view) or a new one in batch 1.
    void run(int request = 1, uint32_t invoice = 0);
    // Adds a G/L line of `amount` to the open form's invoice through the
    // line form.
    void addLine(const std::string& account, const std::string& amount);
    // An invoice of batch 1 with its lines (the amounts given), written
    // directly; answers its number.
    static uint32_t addInvoice(const std::string& number, const std::vector<std::string>& amounts,
                               uint32_t vendor = 42);

    // The invoice's row (none for 0), batch 1 and the company record as
    // `edit` changes them, written back.
    static void editInvoice(uint32_t invoice, const std::function<void()>& edit);
    // No invoice or line left; the company's and batch 1's warnings off.
    static void clearInvoices();

    static std::vector<APINVBRecord> invoices();
    static std::size_t rows(rt::FileBase& file);
};

}  // namespace invoicetest
