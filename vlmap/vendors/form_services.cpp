#include "vlmap/vendors/form_services.h"

#include "vlmap/vendors/limit_list_editor.h"
#include "vlmap/vendors/vendor_choice.h"

namespace vlmap {

VendorServices FormVendorServices() {
    return {.onFile = VendorOnFile,
            .choose = ChooseVendor,
            .editList = EditFormatList,
            .editConditions = EditFormatConditions};
}

}  // namespace vlmap
