#pragma once
// A retention contract: job 100000, cost code 1200S, with earlier invoices in
// APINV and a retention payment invoice (id 900) in the APIB buffer.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "invoice_fixture.h"
#include "runtime/decimal.h"
#include "suite/data/invoice_files.h"

namespace invoicetest {

constexpr uint32_t kRetInvoice = 900;

class RetentionTest : public InvoiceTest {
protected:
    void SetUp() override;

    struct Earlier {
        uint32_t id;
        const char* retention;
        const char* billed = "0";
        rt::Date date = 0;
        uint8_t posted = 1;
        const char* job = "100000";
        const char* code = "1200S";
        const char* toBePosted = "0";
    };
    static void addEarlier(const Earlier& e);
    // The retention payment invoice in the APIB buffer (not stored).
    static void primeInvoice();
    // A release line of invoice kRetInvoice.
    static void addRelease(uint32_t recInvID, const char* amount);
    // The released amounts of an invoice's lines, in line order, as text.
    static std::vector<std::string> released(uint32_t invoice = kRetInvoice);
    // An earlier invoice as stored.
    static void readEarlier(uint32_t id);
};

inline constexpr const char* kAddingRetention = "Adding a Retention Payment Invoice";
inline constexpr const char* kChangingRetention = "Changing a Retention Payment Invoice";

// The form's company: JOBIDLEN 6, COSTCODELEN 4; job 100000 "Harbor Pier"
// with cost code 1200S (subcontractor 42, "Cole Steel") and 1300S (none);
// earlier invoices 1 (400.00 retained), 2 (250.00) and 3 (300.00), oldest
// first; batch 1.
class RetentionForm : public RetentionTest {
protected:
    void SetUp() override;
    void TearDown() override;
    // Runs the form with the request on batch invoice `invoice` (change,
    // view) or a new one in batch 1.
    void run(int request = 1, uint32_t invoice = 0);
    // A stored retention payment invoice releasing `released` of earlier
    // invoice 1, reserved on it as a saved invoice would have.
    static void storedInvoice(const char* released);
    static std::vector<APINVBRecord> invoices();

    // Job and cost code typed on a new invoice.
    void contract(const char* job = "1", const char* code = "12");
    // RetentionToBePosted and PayStatusFlag of earlier invoice `id`.
    static std::string standing(uint32_t id);
    // Text typed into the cell being edited.
    static std::function<void(rt::Window&)> typeInCell(std::string typed);
    // The control shows `want`, when the script comes to it.
    void shows(const char* use, const std::string& want);
};

inline rt::Decimal dec(const char* text) { return rt::Decimal::fromText(text); }

}  // namespace invoicetest
