#include "suite/misc/posting/posting_steps.h"

#include "runtime/store/errors.h"
#include "suite/misc/journal.h"
#include "suite/misc/posting/posting_files.h"

namespace suite::post {

void check(int code, const std::string& what, const std::string& step) {
    if (code != 0) throw PostingError(what + ": " + step + " failed: " + rt::ERROR());
}

void deleteAll(rt::FileBase& file, const char* keyName, const std::function<void()>& select, const std::string& what) {
    rt::KeyRef key = file.key(keyName);
    for (;;) {
        select();
        if (file.GET(key) != 0) return;
        check(file.DELETE(), what, "removing a row of " + file.table());
    }
}

void deleteRow(rt::FileBase& file, const char* keyName, const std::function<void()>& select, const std::string& what) {
    select();
    check(file.GET(file.key(keyName)), what, "reading a row of " + file.table());
    check(file.DELETE(), what, "removing a row of " + file.table());
}

uint32_t newNumber(rt::FileBase& numbered, const std::function<uint32_t()>& number, const std::string& what) {
    check(numbered.primeAutoNumber(), what, "drawing a new number of " + numbered.table());
    return number();
}

bool findCostCode(const InvoiceLineFields& line) {
    CostCodes.JobID = line.JobID;
    CostCodes.EntryMask = line.CostCode;
    return CostCodes.GET(CostCodes.key("KEYJOBCODETYPE")) == 0;
}

void addJobCost(const InvoiceLineFields& line, const rt::Decimal& amount, const rt::Decimal& units,
                const std::string& what) {
    const std::string name = "job " + line.JobID.str() + " cost code " + line.CostCode.str();
    if (!findCostCode(line)) throw PostingError(what + ": " + name + " does not exist");
    CostCodes.CostToDate += amount;
    CostCodes.UnitsToDate += units;
    check(CostCodes.PUT(), what, "writing " + name);
}

}  // namespace suite::post
