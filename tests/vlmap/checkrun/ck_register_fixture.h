#pragma once
// A small company for the check register: vendors, invoices, ledger entries
// of the checking account "1000" and the posted payments that point at them,
// register formats, a signed-on user "ABC" with an e-mail text, and a
// scripted user. Page files go to a temporary folder of the test's own.

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "runtime/date.h"
#include "suite/data/report_files.h"
#include "support/module_company.h"

namespace registertest {

inline constexpr rt::Date kMay1 = 81000;
inline constexpr const char* kAccount = "1000";

struct Entry {
    uint32_t id = 0;
    std::string checkNo;
    std::string amount = "0";
    uint32_t vendor = 0;
    std::string debitCredit = "C";
    rt::Date date = kMay1;
    int fp = 5;
    int journal = 7;
    std::string account = kAccount;
    std::string source = "A/P";
    std::string description{};
};

struct Payment {
    uint32_t invoice = 0;
    uint32_t entry = 0;  // the ledger entry of the check
    std::string checkNo;
    std::string paid = "0";
    std::string discount = "0";
    std::string retention = "0";
    uint32_t posted = 1;
    int journal = 7;
    uint16_t coPayee = 0;
};

class RegisterTest : public vlmtest::ModuleCompany {
protected:
    RegisterTest();
    void SetUp() override;
    void TearDown() override;

    static void addInvoice(uint32_t id, uint32_t vendor, const std::string& number, const std::string& type = "T",
                           const std::string& retention = "0", const std::string& billed = "0");
    static void addEntry(const Entry& entry);
    static void addPayment(const Payment& payment);
    static void addUser(const std::string& id, const std::string& emailText);
    // A format of account 1000 as `shape` gives it otherwise; its number.
    static uint32_t addFormat(GLLIMITSRecord shape = {});
    static void addListRow(uint32_t format, const std::string& list, uint32_t number, const std::string& text = "");

    // Prints the format straight to the printer; the export lines the run
    // built, the five heading lines left out.
    std::vector<std::string> printedLines(uint32_t format);
};

// The files in a folder of the company whose names end in `ending`, sorted.
std::vector<std::string> filesIn(const vlmtest::CompanyFolder& dir, const std::string& folder,
                                 const std::string& ending);

}  // namespace registertest
