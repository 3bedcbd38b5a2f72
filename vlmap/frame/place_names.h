#pragma once
// The names of the 66 state, province and territory codes the company's
// records carry: the 50 states, DC, Puerto Rico, "Overseas" and the thirteen
// Canadian provinces and territories. Codes are compared as stored, case
// for case.

#include <optional>
#include <string>

namespace vlmap {

// The name of one of the thirteen Canadian province and territory codes
// ("ON" Ontario); none for any other code.
std::optional<std::string> ProvinceName(const std::string& code);

// The name of any of the 66 codes ("NV" Nevada); none for a code outside
// them (a blank or lower-case one included).
std::optional<std::string> PlaceName(const std::string& code);

// The name of a code, or the code itself when the table lacks it.
std::string StateName(const std::string& code);

}  // namespace vlmap
