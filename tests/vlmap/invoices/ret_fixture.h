#pragma once
// A retention contract: job 100000, cost code 1200S, with earlier invoices in
// APINV and a retention payment invoice (id 900) in the APIB buffer.

#include <cstdint>
#include <string>
#include <vector>

#include "invoice_fixture.h"
#include "runtime/decimal.h"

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
    // The released amounts of kRetInvoice's lines, in line order, as text.
    static std::vector<std::string> released();
    // An earlier invoice as stored.
    static void readEarlier(uint32_t id);
};

inline rt::Decimal dec(const char* text) { return rt::Decimal::fromText(text); }

}  // namespace invoicetest
