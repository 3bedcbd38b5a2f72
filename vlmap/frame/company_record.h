#pragma once
// The company record: the one row of SYSTEMS, read the same way wherever a
// procedure needs the company's settings, accounts or numbers.

#include <string>
#include <string_view>

namespace vlmap {

// What a read that finds no company record does with the SYS buffer:
// clears it, so nothing runs on what an earlier read left there, or keeps
// it, where a procedure goes on with the record read before.
enum class OnNoCompany { Clear, Keep };

// Reads the company record into the SYS buffer (SYSTEMS must be open) and
// answers whether it was read. `failure`, when given (" Getting Systems"), is
// shown after the runtime's error text when it was not.
bool ReadCompanyRecord(std::string_view failure = {}, OnNoCompany otherwise = OnNoCompany::Clear);

// Does the cost code end in a cost-type letter ("L", "M", "S", "E", "G",
// "B": labor, material, subcontract, equipment, general, burden)? Posting
// books a job's cost, and a backcharge to a job, by that letter.
bool EndsInCostType(std::string_view costCode);

// The company's cost-on-open-jobs account (SYS buffer) of the cost type the
// cost code ends in; blank when it ends in none.
std::string JobCostAccountOf(std::string_view costCode);

}  // namespace vlmap
