#pragma once
// The company record: the one row of SYSTEMS, read the same way wherever a
// procedure needs the company's settings, accounts or numbers.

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

}  // namespace vlmap
