#pragma once
// The user-activity log: when the user's setting GLO:LOGUSERACTIVITY is 2,
// forms write one USERLOG row per audited action, naming the signed-on user,
// today's date, the time of day, the area ("AP Vendors") and what was done.

#include <string_view>

#include "classlib/level.h"

namespace suite::data {

// Adds the row through USERLOG's file manager (the file is opened for it when
// it is not open); an area longer than 40 characters or a text longer than
// 100 is cut. Benign also when the log is off; a failed add is reported by
// the error manager.
cl::Level LogUserActivity(std::string_view area, std::string_view text);

}  // namespace suite::data
