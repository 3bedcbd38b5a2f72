#pragma once
// What the other subsystems use of the form maker: the form-maker check, the
// start of a form-maker report on a layout file, and the pattern a
// form-maker report stands on with its field dictionary.

#include "vlmap/formmaker/field_dictionary.h"
#include "vlmap/formmaker/form_maker_report.h"
#include "vlmap/formmaker/form_maker_start.h"
#include "vlmap/formmaker/print_ap_check_fm.h"
