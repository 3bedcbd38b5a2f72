#pragma once
// The formats of cells left plain: one for each type of value and picture,
// made when first asked for and kept for the run.

#include <string>

#include "runtime/window/list_box.h"
#include "runtime/window/use.h"

namespace rt {

// Formats a plain value of `type`'s variable with `picture` (blank: as it
// is). Throws PictureError for a picture that does not read.
const CellFormat& cellFormat(const Use& type, const std::string& picture);

}  // namespace rt
