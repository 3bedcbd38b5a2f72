#pragma once
// A company with posted checks to void: the module loaded, every file
// created, the books of the check postings' tests (vendors 12 and 14,
// checks 501 and 502, an EFT voucher, a hand check and two card payments
// of one account) posted through a check run, the signed-on user "TST" with
// the right to post, a scripted user and a halt turned into an exception.

#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "runtime/date.h"
#include "suite/misc/check_books.h"
#include "support/module_company.h"

namespace voidtest {

class VoidTest : public vlmtest::ModuleCompany {
protected:
    VoidTest();
    void SetUp() override;
    void TearDown() override;

    // The books posted (checks 501, 502, voucher 12, hand check H77 and the
    // two card payments).
    static void postedChecks();
    // A void awaiting posting; answers its record id.
    struct Void {
        uint32_t vendor = 12;
        std::string check = "501";
        std::string method = "R";
        std::string net = "1480.00";
        std::string account = "1000";
        uint32_t payment = 0;
        rt::Date date = checkbooks::June30;
    };
    static uint32_t addVoid(const Void& v);
    static void addBatch(uint16_t id, const std::string& description);
    static void setRight(uint8_t post, uint8_t backup = 0);
    // Another user signed on, to `company`, running `posting` (blank none).
    static void otherUser(const std::string& user, const std::string& company, const std::string& posting);
    // Steps of the invoice voids browse: the highlighted invoice tagged and
    // posted as voided, "Entered twice", and the browse closed.
    void voidHighlightedInvoice();
    // The sqlite3 tool's answer over the company's database.
    std::string sql(const std::string& query) const;
};

}  // namespace voidtest
