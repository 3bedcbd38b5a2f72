#pragma once
// What 1099 reporting exports: the year's setup and its vendor history, the
// previews of one vendor's year (the vendor form opens them by name,
// vlmap::RunProcedure), the laser forms and the 1096, and the electronic
// file with its dialog.

#include "vlmap/tax1099/magnetic_media_dialog.h"
#include "vlmap/tax1099/preview_1099.h"
#include "vlmap/tax1099/print_1099_forms.h"
#include "vlmap/tax1099/print_1099_mag.h"
#include "vlmap/tax1099/print_1099_setup.h"
#include "vlmap/tax1099/update_ap_hist.h"
