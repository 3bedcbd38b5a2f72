#pragma once
// A company with lien waivers: the posting tests' small company at a fixed
// clock (June 30, 2026), vendors 12 to 14, jobs J1 and J2 on file (J9 not),
// a scripted user that must play its script to its end, and the books audit
// when the test ends.

#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "runtime/date.h"
#include "suite/misc/check_books.h"
#include "support/module_company.h"

namespace lientest {

class LienBooks : public vlmtest::ModuleCompany {
protected:
    LienBooks();
    void SetUp() override;

    // A waiver row; answers its id.
    struct Waiver {
        uint32_t vendor = 12;
        std::string check = "1001";
        std::string job = "J1";
        const char* amount = "100.00";
        uint8_t current = 1;
        uint8_t print = 0;
        rt::Date checkDate = checkbooks::June30;
        rt::Date cutoff = checkbooks::June30 - 5;
        std::string coPayee{};
        const char* disputed = "0";
    };
    static uint32_t waiver(const Waiver& w);
    // The "Lien Waivers" format with these form bytes (CP, UP, CF, UF) and paths.
    static void format(int cp, int up, int cf, int uf, const std::string& path = "");
    // The sqlite3 tool's answer over the company's database.
    std::string sql(const std::string& query) const;
};

}  // namespace lientest
