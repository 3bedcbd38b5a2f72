#include "vlmap/frame/company_record.h"

#include <string>

#include "runtime/store/errors.h"
#include "runtime/text.h"
#include "runtime/window/user_port.h"
#include "suite/data/system_files.h"

namespace vlmap {

namespace {

constexpr std::string_view kCostTypes = "LMSEGB";

}  // namespace

bool ReadCompanyRecord(std::string_view failure, OnNoCompany otherwise) {
    const SYSTEMSRecord before = SYS.record();
    if (SYS.SET() == 0 && SYS.NEXT() == 0) return true;
    if (!failure.empty()) rt::MESSAGE(rt::CLIP(rt::ERROR()) + std::string(failure));
    if (otherwise == OnNoCompany::Clear)
        SYS.CLEAR();
    else
        SYS.record() = before;
    return false;
}

bool EndsInCostType(std::string_view costCode) {
    return !costCode.empty() && kCostTypes.find(costCode.back()) != std::string_view::npos;
}

std::string JobCostAccountOf(std::string_view costCode) {
    if (!EndsInCostType(costCode)) return {};
    const rt::Text<12>* byType[] = {&SYS.LaborCostAccount,     &SYS.MaterialCostAccount, &SYS.SubcontractCostAccount,
                                    &SYS.EquipmentCostAccount, &SYS.GeneralCostAccount,  &SYS.BurdenCostAccount};
    return byType[kCostTypes.find(costCode.back())]->str();
}

}  // namespace vlmap
