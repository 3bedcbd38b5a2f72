#include "suite/misc/posting/posting_steps.h"

#include "runtime/store/errors.h"
#include "suite/misc/journal.h"
#include "suite/misc/posting/posting_files.h"

namespace suite::post {

void check(int code, const std::string& what, const std::string& step) {
    if (code != 0) throw PostingError(what + ": " + step + " failed: " + rt::ERROR());
}

void deleteAll(rt::FileBase& file, const char* keyName, const std::function<void()>& select, const std::string& what) {
    select();
    check(file.DELETE(file.key(keyName), 0), what, "removing the rows of " + file.table());
}

uint32_t newNumber(rt::FileBase& numbered, const std::function<uint32_t()>& number, const std::string& what) {
    check(numbered.primeAutoNumber(), what, "drawing a new number of " + numbered.table());
    return number();
}

namespace {

// Reads the cost's cost code row into post::CostCodes; false when its job
// has no such cost code.
bool findCostCode(const JobCost& cost) {
    CostCodes.JobID = cost.job;
    CostCodes.EntryMask = cost.costCode;
    return CostCodes.GET(CostCodes.key("KEYJOBCODETYPE")) == 0;
}

}  // namespace

void checkJobCosts(const std::vector<JobCost>& costs, const std::string& what) {
    for (const JobCost& cost : costs)
        if (!findCostCode(cost)) throw PostingError(what + ": job " + cost.job + " has no cost code " + cost.costCode);
}

void bookJobCosts(const std::vector<JobCost>& costs, bool reverse, const std::string& what) {
    for (const JobCost& cost : costs) {
        const std::string name = "job " + cost.job + " cost code " + cost.costCode;
        if (!findCostCode(cost)) throw PostingError(what + ": " + name + " does not exist");
        CostCodes.CostToDate += reverse ? -cost.amount : cost.amount;
        CostCodes.UnitsToDate += reverse ? -cost.units : cost.units;
        check(CostCodes.PUT(), what, "writing " + name);
    }
}

}  // namespace suite::post
