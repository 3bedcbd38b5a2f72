#pragma once
// What the vendor lists export: the browse and form of their saved formats,
// the print server, the name, phone, address and detail listings, the four
// label stocks and the user-designed vendor list.

#include "vlmap/vendorlists/vendor_list_family.h"
#include "vlmap/vendorlists/vendor_list_fm.h"
#include "vlmap/vendorlists/vendor_list_reports.h"
