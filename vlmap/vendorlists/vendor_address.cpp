/*
 * Builds the name and city text the vendor lists print, from strings passed in and without
 * touching a file buffer.
 */
#include "vlmap/vendorlists/vendor_address.h"

#include "runtime/text.h"

namespace vlmap::vendorlists {

std::string CityLine(const std::string& city, const std::string& state, const std::string& zip,
                     const std::string& beforeZip) {
    const std::string place = rt::CLIP(city).empty() ? rt::CLIP(state) : rt::CLIP(city) + ", " + rt::CLIP(state);
    return place + beforeZip + rt::CLIP(zip);
}

std::string LabelName(const std::string& name) {
    const long semicolon = rt::INSTRING(";", name);
    if (semicolon == 0) return name;
    // Positions count from 1: in "Smith;Ann" the semicolon is at 6, so 9 - 6 = 3 characters from 7
    // give "Ann" and the first 5 give "Smith".
    const std::string after = rt::SUB(name, semicolon + 1, static_cast<long>(rt::charCount(name)) - semicolon);
    const std::string before = rt::SUB(name, 1, semicolon - 1);
    const auto trimmed = [](const std::string& s) { return rt::LEFT(s, rt::charCount(s)); };
    return rt::CLIP(trimmed(after)) + " " + rt::CLIP(trimmed(before));
}

}  // namespace vlmap::vendorlists
