#pragma once
// A company with subcontracts: the posting tests' small company at a fixed
// clock (June 30, 2026), jobs J1 and J2 with their managers, subcontract
// lines of three vendors (one not on file), the files the subcontract
// procedures read, a scripted user that must play its script to its end,
// and the books audit when the test ends.

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/module_company.h"

namespace subtest {

class SubcontractBooks : public vlmtest::ModuleCompany {
protected:
    SubcontractBooks();
    void SetUp() override;

    // A subcontract (or other) line of a job, its vendor and contract.
    static void costLine(const std::string& job, const std::string& mask, uint32_t vendor, const char* contract);
    // An employee who manages jobs.
    static void employee(uint16_t id, const std::string& name, bool projectManager, bool superintendent);
    // The signed-on user linked to `employee`, with job-manager limit mode `mode`.
    static void linkUser(uint32_t employee, char mode);
    // A change order of `amount` on the line, in `status` (blank: no header).
    static void changeOrder(const std::string& id, const std::string& status, const std::string& job,
                            const std::string& mask, const char* amount);
    // The books of J1's subcontract 0300S (vendor 13): subcontract invoices
    // S-1 (retention, backcharged and surcharged afterwards), S-2 (paid at
    // entry), S-3 (its own line on the subcontract); trade invoices T-4 (on
    // the job and code, no line there), T-5 (paid at entry, a line of 300),
    // T-6 (a line of 400, its payment selected), T-7 (a line of 250, paid by
    // a check voided since); retention invoice 70 (150, 40 selected); change
    // orders approved 300, pending 250, internal 75, one without its header
    // (40) and one pending on 0400S. `ids` the posted invoices' ids in order.
    static void postLineBooks(std::vector<uint32_t>& ids);
    // T-6 and T-7 of those books entered for J1: their headers on the job.
    static void enterForJob(const std::vector<uint32_t>& ids);
    // The sqlite3 tool's answer over the company's database.
    std::string sql(const std::string& query) const;
};

}  // namespace subtest
