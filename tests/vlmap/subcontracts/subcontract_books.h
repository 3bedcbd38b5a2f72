#pragma once
// A company with subcontracts: the posting tests' small company at a fixed
// clock (June 30, 2026), jobs J1 and J2 with their managers, subcontract
// lines of three vendors (one not on file), the files the subcontract
// procedures read, a scripted user that must play its script to its end,
// and the books audit when the test ends.

#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "runtime/ui/scripted_user.h"
#include "runtime/window/user_port.h"
#include "support/company_folder.h"

namespace subtest {

class SubcontractBooks : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A subcontract (or other) line of a job, its vendor and contract.
    static void costLine(const std::string& job, const std::string& mask, uint32_t vendor, const char* contract);
    // An employee who manages jobs.
    static void employee(uint16_t id, const std::string& name, bool projectManager, bool superintendent);
    // The signed-on user linked to `employee`, with job-manager limit mode `mode`.
    static void linkUser(uint32_t employee, char mode);
    // A change order of `amount` on the line, in `status` (blank: no header).
    static void changeOrder(const std::string& id, const std::string& status, const std::string& job,
                            const std::string& mask, const char* amount);
    // The sqlite3 tool's answer over the company's database.
    std::string sql(const std::string& query) const;

    vlmtest::CompanyFolder dir;
    rt::ScriptedUser user;
    rt::ThreadUserPort port{user};
};

}  // namespace subtest
