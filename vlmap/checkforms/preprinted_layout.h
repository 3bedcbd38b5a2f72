#pragma once
// The report structure of a preprinted stock, built from its data.

#include "vlmap/checkforms/check_form_run.h"
#include "vlmap/checkforms/preprinted_stocks.h"

namespace vlmap::checkforms {

CheckFormLayout preprintedLayout(const PreprintedStock& stock);

}  // namespace vlmap::checkforms
