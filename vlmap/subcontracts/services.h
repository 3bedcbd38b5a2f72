#pragma once
// What the other subsystems use of the subcontract review: the review
// browse and form, the repair of subcontract invoices' lines, and the status
// formats with their print server. Other subsystems include this header, not
// the folder's others.

#include "vlmap/subcontracts/browse_ap_sub_rev.h"
#include "vlmap/subcontracts/fix_ap_detail.h"
#include "vlmap/subcontracts/status_formats.h"
#include "vlmap/subcontracts/status_server.h"
#include "vlmap/subcontracts/update_ap_sub_rev.h"
