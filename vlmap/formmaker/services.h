#pragma once
// What the other subsystems use of the form maker: the form-maker check and
// the start of a form-maker report on a layout file.

#include "vlmap/formmaker/field_dictionary.h"
#include "vlmap/formmaker/form_maker_report.h"
#include "vlmap/formmaker/form_maker_start.h"
#include "vlmap/formmaker/print_ap_check_fm.h"
