#pragma once
// The names the tax reports print for state, province and territory codes.

#include <optional>
#include <string>

namespace vlmap::reports {

// The name of one of the thirteen Canadian province and territory codes
// ("ON" Ontario), compared as stored; none for any other code.
std::optional<std::string> ProvinceName(const std::string& code);

// The name of a state, province or territory code ("NV" Nevada); a code the
// tables lack is its own name.
std::string StateName(const std::string& code);

}  // namespace vlmap::reports
