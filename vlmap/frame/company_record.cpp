#include "vlmap/frame/company_record.h"

#include <string>

#include "runtime/store/errors.h"
#include "runtime/text.h"
#include "runtime/window/user_port.h"
#include "suite/data/system_files.h"

namespace vlmap {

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

}  // namespace vlmap
