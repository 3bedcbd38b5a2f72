#pragma once
// What the other subsystems use of the check run: the check-run window that
// payment selection opens, the run's lists and globals, the lien-waiver rows
// and the window the run and the instant checks open to print them.
// Other subsystems include this header, not the folder's others.

#include "vlmap/checkrun/check_grouping.h"
#include "vlmap/checkrun/check_lists.h"
#include "vlmap/checkrun/check_options.h"
#include "vlmap/checkrun/check_pdf_files.h"
#include "vlmap/checkrun/lien_rows.h"
#include "vlmap/checkrun/print_procedures.h"
#include "vlmap/checkrun/run_globals.h"
#include "vlmap/checkrun/run_guard.h"
