#pragma once
// What the other subsystems use of the voids: the check voids browse and
// form, the void posting list, the invoice voids browse and the two batch
// dialogs of the void postings. Other subsystems include this header, not
// the folder's others.

#include "vlmap/voids/batch_dialogs.h"
#include "vlmap/voids/browse_ap_invoice_void.h"
#include "vlmap/voids/browse_ap_void.h"
#include "vlmap/voids/post_ap_void.h"
#include "vlmap/voids/update_ap_void.h"
