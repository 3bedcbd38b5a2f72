#pragma once
// What the other subsystems use of the vendors: the vendor lookup and
// browse, the alias pick list, the search, the vendor-name list behind the
// invoice forms' drop lists, the vendor list colours and show flags, a
// record's attachments, the remit-to and EFT forms, the choice of an
// invoice's remit-to address and its address lines, the rows hung on a
// vendor, the payment-hold reason, the vendor change note, the 1099
// previews the vendor form opens (the 1099 subsystem builds them), the
// deactivation, a vendor number checked or chosen, the editors of a saved
// format's lists and conditions, and these handed to the report forms on
// the range base. Other subsystems include this header, not
// the folder's others.

#include "vlmap/vendors/address_lines.h"
#include "vlmap/vendors/attachments.h"
#include "vlmap/vendors/browse_ap_vendor.h"
#include "vlmap/vendors/browse_ap_vendor_alias.h"
#include "vlmap/vendors/change_remit_to_location.h"
#include "vlmap/vendors/deactivate_vendors.h"
#include "vlmap/vendors/form_services.h"
#include "vlmap/vendors/hold_payment.h"
#include "vlmap/vendors/limit_list_editor.h"
#include "vlmap/vendors/search_ap_vendor.h"
#include "vlmap/vendors/update_ap_vendor.h"
#include "vlmap/vendors/update_prddep_vendor.h"
#include "vlmap/vendors/update_remit_to.h"
#include "vlmap/vendors/vendor_attachments.h"
#include "vlmap/vendors/vendor_change_note.h"
#include "vlmap/vendors/vendor_choice.h"
#include "vlmap/vendors/vendor_colours.h"
#include "vlmap/vendors/vendor_name_list.h"
#include "vlmap/vendors/vendor_rows.h"
#include "vlmap/vendors/vendor_show_flags.h"
