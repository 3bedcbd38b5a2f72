#include "vlmap/frame/user_settings.h"

#include <exception>

#include "runtime/files.h"
#include "runtime/ini.h"
#include "runtime/text.h"
#include "runtime/window/user_port.h"
#include "suite/data/globals.h"

namespace vlmap {

namespace {
constexpr std::string_view kSection = "Brintell Velmora";
}

std::string SettingsFile(std::string_view name) { return rt::joinPath(rt::CLIP(INIPATH().str()), name); }

std::string ReadSetting(std::string_view name, std::string_view key, std::string_view fallback) {
    try {
        return rt::getIni(kSection, key, fallback, SettingsFile(name));
    } catch (const std::exception&) {
        return std::string(fallback);
    }
}

void SaveSetting(std::string_view name, std::string_view key, std::string_view value) {
    try {
        rt::putIni(kSection, key, value, SettingsFile(name));
    } catch (const std::exception& e) {
        rt::MESSAGE("The setting " + std::string(key) + " could not be saved.|" + e.what(), "Setting Not Saved",
                    rt::Icon::Exclamation);
    }
}

}  // namespace vlmap
