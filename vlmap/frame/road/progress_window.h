#pragma once
// The progress window a report shows while it reads: a thermometer, the
// percentage line, the user line and Cancel. Its title is set from the
// display texts when it opens.

#include "runtime/window/decl.h"

namespace vlmap {

extern const rt::WindowDecl kReportProgressWindow;

}  // namespace vlmap
