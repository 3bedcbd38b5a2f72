#include "vlmap/vendors/vendor_show_flags.h"

#include <string>
#include <string_view>

#include "runtime/files.h"
#include "runtime/ini.h"
#include "runtime/text.h"
#include "suite/data/globals.h"
#include "vlmap/frame/user_settings.h"

namespace vlmap {

namespace {

constexpr std::string_view kSection = "Brintell Velmora";
constexpr std::string_view kKey = "APVendors";

std::string settingsFile() { return rt::joinPath(rt::CLIP(INIPATH().str()), "Velmora.ini"); }

uint8_t digitAt(const std::string& value, std::size_t at) {
    if (at >= value.size() || value[at] < '0' || value[at] > '9') return 0;
    return static_cast<uint8_t>(value[at] - '0');
}

}  // namespace

VendorShowFlags ReadAPVendors() {
    const std::string value = ReadSetting("Velmora.ini", kKey);
    if (value.empty()) return {};
    return {digitAt(value, 0), digitAt(value, 1)};
}

// Thrown, not told: the vendor browse tells it in its own words.
void WriteAPVendors(VendorShowFlags flags) {
    const std::string value = std::to_string(flags.active) + std::to_string(flags.inactive);
    rt::putIni(kSection, kKey, value, settingsFile());
}

}  // namespace vlmap
