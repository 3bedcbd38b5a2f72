#pragma once
// The report structures of the two custom check layouts: PrintAPCkCustom's
// (face 3333 over a stub 3083 on a page 7000 high) and PrintAPCkCustomQX's
// (face 3333 over a stub 4833 on a page 8500 high). Neither takes currency
// pictures.

#include "vlmap/checkforms/check_form_run.h"

namespace vlmap::checkforms {

CheckFormLayout customLayout();
CheckFormLayout customQXLayout();

}  // namespace vlmap::checkforms
