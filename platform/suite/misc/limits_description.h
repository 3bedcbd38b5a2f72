#pragma once
// The readable description of a saved report format's limits, for the
// report-parameter lines of its footer: lines of up to 100 characters on the
// vendors, jobs, cost codes, dates, fiscal periods and checks it selects, its
// lists and its user-defined conditions (LIMLIST). `limitsFile` names the
// buffer that holds the format: "APLimits" (APLIMITS) or "GLLimits"
// (GLLIMITS); any other name has no description.

#include <string>
#include <string_view>
#include <vector>

namespace suite {

std::vector<std::string> limitsDescription(std::string_view limitsFile);

}  // namespace suite
