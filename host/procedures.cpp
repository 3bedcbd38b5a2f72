#include "host/procedures.h"

#include "runtime/text.h"
#include "suite/ar/lookups.h"
#include "suite/eq/lookups.h"
#include "suite/gl/lookups.h"
#include "suite/in/lookups.h"
#include "suite/jc/lookups.h"
#include "suite/po/lookups.h"
#include "suite/pr/lookups.h"
#include "vlmap/vendors/browse_ap_vendor.h"
#include "vlmap/vendors/browse_ap_vendor_alias.h"
#include "vlmap/vendors/search_ap_vendor.h"

namespace host {

const std::vector<Procedure>& procedures() {
    static const std::vector<Procedure> list{
        {"BrowseAPVendor", BrowseAPVendor, false, "the vendors: add, change, delete, search, e-mail"},
        {"SearchAPVendor", SearchAPVendor, false, "find a vendor by name or address"},
        {"BrowseAPVendorAlias", BrowseAPVendorAlias, true, "choose a vendor (as a co-payee)"},
        {"BROWSEJCHEADER", BROWSEJCHEADER, true, "choose a job"},
        {"BROWSEJCCODE", BROWSEJCCODE, true, "choose a cost code"},
        {"BROWSEGLMASTER", BROWSEGLMASTER, true, "choose a general-ledger account"},
        {"BROWSEGLFISCAL", BROWSEGLFISCAL, true, "choose a fiscal period"},
        {"BROWSEARCUST", BROWSEARCUST, true, "choose a customer"},
        {"BROWSECMMASTER", BROWSECMMASTER, true, "choose a contact"},
        {"BROWSEPREMP", BROWSEPREMP, true, "choose an employee"},
        {"BROWSEINMASTER", BROWSEINMASTER, true, "choose an inventory item"},
        {"BROWSEPOMASTER", BROWSEPOMASTER, true, "choose a purchase order"},
        {"BROWSEEQHEADER", BROWSEEQHEADER, true, "choose a piece of equipment"},
    };
    return list;
}

const Procedure* findProcedure(std::string_view name) {
    for (const Procedure& p : procedures())
        if (rt::UPPER(p.name) == rt::UPPER(name)) return &p;
    return nullptr;
}

}  // namespace host
