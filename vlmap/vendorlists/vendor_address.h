#pragma once
// How the vendor lists write a vendor's name and city line.

#include <string>

namespace vlmap::vendorlists {

// "City, ST" then `beforeZip` and the ZIP code; the state alone when the city
// is blank. Trailing blanks of each part are dropped.
std::string CityLine(const std::string& city, const std::string& state, const std::string& zip,
                     const std::string& beforeZip = " ");

// A label's name: a name stored "Last;First" prints "First Last" (split at
// the first ";", the part after it trimmed, the part before it without
// blanks around it); other names as they are.
std::string LabelName(const std::string& name);

}  // namespace vlmap::vendorlists
