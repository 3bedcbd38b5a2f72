#pragma once
// A company whose settings name every account postings book to, each in the
// chart: the books audit then finds any line on the missing-accounts
// account, which only a line of no account a user named can reach.

#include <set>
#include <string>

#include "suite/data/system_files.h"

namespace vlmtest {

// Gives each account of the company's settings that is blank one of its own
// (and the missing-accounts account "9999" when it has none); answers every
// account the settings name, for the chart.
inline std::set<std::string> nameEveryAccount(SYSTEMSRecord& company) {
    rt::Text<12> SYSTEMSRecord::* const named[] = {
        &SYSTEMSRecord::APAccount,           &SYSTEMSRecord::SPAccount,
        &SYSTEMSRecord::RetentionPayableAccount, &SYSTEMSRecord::ARAccount,
        &SYSTEMSRecord::RetentionReceivableAccount, &SYSTEMSRecord::LaborCostAccount,
        &SYSTEMSRecord::MaterialCostAccount, &SYSTEMSRecord::SubcontractCostAccount,
        &SYSTEMSRecord::EquipmentCostAccount, &SYSTEMSRecord::GeneralCostAccount,
        &SYSTEMSRecord::BurdenCostAccount,   &SYSTEMSRecord::JobIncomeAccount,
        &SYSTEMSRecord::CurrentEarningsAccount, &SYSTEMSRecord::DiscountAccount,
        &SYSTEMSRecord::MissingAccount};
    std::set<std::string> accounts;
    int next = 8100;
    for (rt::Text<12> SYSTEMSRecord::* field : named) {
        if ((company.*field).empty())
            company.*field = field == &SYSTEMSRecord::MissingAccount ? std::string("9999") : std::to_string(next++);
        accounts.insert((company.*field).str());
    }
    return accounts;
}

}  // namespace vlmtest
