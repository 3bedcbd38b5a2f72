#pragma once
// An address as the invoice and payment windows show it in three lines.

#include <array>
#include <string>

namespace vlmap {

// "City, ST  Zip"; without a city "ST  Zip", without a state too the zip.
// The parts come without trailing blanks.
std::string CityStateZip(const std::string& city, const std::string& state, const std::string& zip);

// The two address lines and the city line, closed up: a blank second line
// takes the city line, then a blank first line takes the rest.
std::array<std::string, 3> AddressLines(const std::string& address, const std::string& address2,
                                        const std::string& cityLine);

}  // namespace vlmap
