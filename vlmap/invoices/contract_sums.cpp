#include "vlmap/invoices/contract_sums.h"

#include <string>
#include <utility>
#include <vector>

#include "runtime/store/view.h"
#include "suite/data/invoice_files.h"

namespace vlmap {
namespace {

using Equal = std::vector<std::pair<std::string, std::string>>;

// The sums of `fields` over the rows of `file` whose fields equal `equal`
// and that pass `filter`; zeros when the store cannot give them.
std::vector<rt::Decimal> sumsOf(rt::FileBase& file, const Equal& equal, const std::string& filter,
                                const std::vector<std::string>& fields) {
    rt::View view(file);
    for (const auto& [field, value] : equal) view.range(field, rt::FilterValue(value));
    view.filter(filter);
    std::vector<rt::Decimal> sums;
    if (view.OPEN() == 0) {
        view.SUM(fields, sums);
        view.CLOSE();
    }
    sums.resize(fields.size());
    return sums;
}

}  // namespace

rt::Decimal OtherUnpostedBillings(const rt::Text<10>& job, const rt::Text<14>& costCode, uint32_t own) {
    return sumsOf(APIB1, {{"APIB1:JobID", job.str()}, {"APIB1:CostCode", costCode.str()}, {"APIB1:Type", "S"}},
                  "APIB1:InvoiceID <> " + std::to_string(own), {"APIB1:ApprovedAmount"})[0];
}

rt::Decimal RetainedToDate(const rt::Text<10>& job, const rt::Text<14>& costCode) {
    // An invoice whose retention is all billed adds nothing, so the three
    // columns are added up over every posted invoice and then subtracted.
    const std::vector<rt::Decimal> s =
        sumsOf(API, {{"API:JobID", job.str()}, {"API:CostCode", costCode.str()}}, "API:Posted <> 0",
               {"API:Retention", "API:RetentionBillingsApplied", "API:RetentionToBePosted"});
    return s[0] - s[1] - s[2];
}

rt::Decimal RetentionOutstanding(const rt::Text<10>& job, const rt::Text<14>& costCode) {
    const std::vector<rt::Decimal> s = sumsOf(API, {{"API:JobID", job.str()}, {"API:CostCode", costCode.str()}}, "",
                                              {"API:Retention", "API:RetentionBillingsApplied"});
    return s[0] - s[1];
}

}  // namespace vlmap
