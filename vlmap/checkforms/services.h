#pragma once
// What the other subsystems use of the check and voucher forms: the module
// globals the check print driver sets, the form procedures it runs and the
// installation's layout settings.

#include "vlmap/checkforms/custom_forms.h"
#include "vlmap/checkforms/form_globals.h"
#include "vlmap/checkforms/form_settings.h"
#include "vlmap/checkforms/laser_forms.h"
#include "vlmap/checkforms/preprinted_forms.h"
