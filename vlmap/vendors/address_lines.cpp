#include "vlmap/vendors/address_lines.h"

#include "runtime/text.h"

namespace vlmap {

std::string CityStateZip(const std::string& city, const std::string& state, const std::string& zip) {
    if (!city.empty()) return city + ", " + state + "  " + zip;
    if (!state.empty()) return state + "  " + zip;
    return zip;
}

std::array<std::string, 3> AddressLines(const std::string& address, const std::string& address2,
                                        const std::string& cityLine) {
    std::array<std::string, 3> line{address, address2, cityLine};
    if (rt::CLIP(line[1]).empty()) {
        line[1] = line[2];
        line[2] = "";
    }
    if (rt::CLIP(line[0]).empty()) {
        line[0] = line[1];
        line[1] = line[2];
        line[2] = "";
    }
    return line;
}

}  // namespace vlmap
