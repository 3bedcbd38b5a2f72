#pragma once
// What the report forms on the range base are handed of the vendors: the
// vendor check and lookup, and the editors of a format's lists and
// conditions.

#include "vlmap/frame/formats/range_form.h"

namespace vlmap {

VendorServices FormVendorServices();

}  // namespace vlmap
