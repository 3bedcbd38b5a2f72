#include "vlmap/frame/place_names.h"

#include <map>

namespace vlmap {

std::optional<std::string> ProvinceName(const std::string& code) {
    static const std::map<std::string, std::string> names{
        {"AB", "Alberta"},       {"BC", "British Columbia"}, {"MB", "Manitoba"},
        {"NB", "New Brunswick"}, {"NL", "Newfoundland"},     {"NT", "Northwest Terr."},
        {"NS", "Nova Scotia"},   {"NU", "Nunavut"},          {"ON", "Ontario"},
        {"PE", "Prince Edward Island"}, {"QC", "Quebec"},    {"SK", "Saskatchewan"},
        {"YT", "Yukon"}};
    auto at = names.find(code);
    if (at == names.end()) return std::nullopt;
    return at->second;
}

std::optional<std::string> PlaceName(const std::string& code) {
    static const std::map<std::string, std::string> names{
        {"AL", "Alabama"},       {"AK", "Alaska"},         {"AZ", "Arizona"},
        {"AR", "Arkansas"},      {"CA", "California"},     {"CO", "Colorado"},
        {"CT", "Connecticut"},   {"DE", "Delaware"},       {"DC", "District of Columbia"},
        {"FL", "Florida"},       {"GA", "Georgia"},        {"HI", "Hawaii"},
        {"ID", "Idaho"},         {"IL", "Illinois"},       {"IN", "Indiana"},
        {"IA", "Iowa"},          {"KS", "Kansas"},         {"KY", "Kentucky"},
        {"LA", "Louisiana"},     {"ME", "Maine"},          {"MD", "Maryland"},
        {"MA", "Massachusetts"}, {"MI", "Michigan"},       {"MN", "Minnesota"},
        {"MS", "Mississippi"},   {"MO", "Missouri"},       {"MT", "Montana"},
        {"NE", "Nebraska"},      {"NV", "Nevada"},         {"NH", "New Hampshire"},
        {"NJ", "New Jersey"},    {"NM", "New Mexico"},     {"NY", "New York"},
        {"NC", "North Carolina"}, {"ND", "North Dakota"},  {"OH", "Ohio"},
        {"OK", "Oklahoma"},      {"OR", "Oregon"},         {"PA", "Pennsylvania"},
        {"PR", "Puerto Rico"},   {"RI", "Rhode Island"},   {"SC", "South Carolina"},
        {"SD", "South Dakota"},  {"TN", "Tennessee"},      {"TX", "Texas"},
        {"UT", "Utah"},          {"VT", "Vermont"},        {"VA", "Virginia"},
        {"WA", "Washington"},    {"WV", "West Virginia"},  {"WI", "Wisconsin"},
        {"WY", "Wyoming"},       {"OS", "Overseas"}};
    if (auto at = names.find(code); at != names.end()) return at->second;
    return ProvinceName(code);
}

std::string StateName(const std::string& code) { return PlaceName(code).value_or(code); }

}  // namespace vlmap
