#pragma once
// What the other subsystems use of the check run: the check-run window that
// payment selection opens, the run's lists and globals, and the lien-waiver
// window the run and the instant check open.
// Other subsystems include this header, not the folder's others.

#include "vlmap/checkrun/check_grouping.h"
#include "vlmap/checkrun/check_lists.h"
#include "vlmap/checkrun/check_options.h"
#include "vlmap/checkrun/check_pdf_files.h"
#include "vlmap/liens/services.h"
#include "vlmap/checkrun/print_procedures.h"
#include "vlmap/checkrun/run_globals.h"
#include "vlmap/checkrun/run_guard.h"
