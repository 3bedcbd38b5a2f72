#include "vlmap/invoices/backcharge_entry.h"

#include <string>

#include "runtime/window/window.h"
#include "suite/data/globals.h"
#include "suite/data/invoice_files.h"
#include "suite/data/vendor_files.h"
#include "vlmap/frame/company_record.h"
#include "vlmap/frame/field_binding.h"

namespace vlmap {

void BackchargeEntry::bind(rt::Window& window) {
    BindFields(window, APV);  // the invoice form binds the invoice's fields
    window.bind("?BackChargeAccount", account);
    window.bind("?BackChargeJob", job);
    window.bind("?BackChargeCostCode", costCode);
}

void BackchargeEntry::compose() const {
    if (APIB.BackChargeAccountType == "Job")
        APIB.BackChargeAccount = rt::CLIP(job.str()) + rt::CLIP(costCode.str());
    else if (APIB.BackChargeAccountType == "G/L Account")
        APIB.BackChargeAccount = account.str();
}

void BackchargeEntry::split() {
    const std::string stored = APIB.BackChargeAccount.str();
    if (APIB.BackChargeAccountType == "G/L Account") {
        account = stored;  // a text keeps what fits
    } else if (APIB.BackChargeAccountType == "Job") {
        const std::size_t jobLength = JOBIDLEN();
        job = rt::cutChars(stored, jobLength);
        if (rt::charCount(stored) > jobLength) costCode = rt::SUB(stored, long(jobLength) + 1, COSTCODELEN() + 4);
    }
}

std::string BackchargeEntry::missingEntry() const {
    if (APIB.BackChargeAccountType == "G/L Account" && account.empty()) return "?BackChargeAccount";
    if (APIB.BackChargeAccountType == "Job") {
        if (job.empty()) return "?BackChargeJob";
        if (!EndsInCostType(costCode.str())) return "?BackChargeCostCode";
    }
    return {};
}

std::vector<NeededEntry> BackchargeEntry::neededEntries() {
    return {{"?BackChargeAccount", "The backcharge's Account", "a general ledger account number"},
            {"?BackChargeJob", "The backcharge's Job", "a job ID"},
            {"?BackChargeCostCode", "The backcharge's Cost Code", "a cost code of the job, ending in its cost type"}};
}

}  // namespace vlmap
