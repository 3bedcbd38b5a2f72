#pragma once
// The recipient block of a 1099: the name as printed, turned at its ";"
// ("Smith;John" → "John Smith"), the business name first and "dba " with
// the person's name below it for a vendor doing business under another
// name, then the two address lines and city, state and ZIP.

#include <array>
#include <string>
#include <string_view>

#include "suite/data/vendor_files.h"

namespace vlmap::tax1099 {

// The name stored as last name, ";", first name turned round; a name with
// no ";" after its first character as it is.
std::string PrintedName(std::string_view stored);

// The five lines of the block, each at most 40 characters.
std::array<std::string, 5> RecipientLines(const APVENDORRecord& vendor);

}  // namespace vlmap::tax1099
