#pragma once
// The window of UpdateAPDetail, in its two variants: the job-cost company's
// detail types, and those of a company that keeps no job cost.

#include "runtime/window/decl.h"

namespace vlmap {

const rt::WindowDecl& UpdateAPDetailWindow(bool generic);

}  // namespace vlmap
