#include "classlib/ini_class.h"

#include <filesystem>
#include <stdexcept>

#include "runtime/files.h"
#include "runtime/ini.h"

namespace cl {

void INIClass::Init(std::string_view fileName, int option1, int option2) {
    if (option1 != 0 || option2 != 0) throw std::invalid_argument("the settings manager's options must be 0");
    fileName_ = std::filesystem::path(rt::mapPath(fileName)).lexically_normal().string();
}

void INIClass::Kill() { fileName_.clear(); }

std::string INIClass::Fetch(std::string_view section, std::string_view key, std::string_view fallback) const {
    if (fileName_.empty()) return std::string(fallback);
    return rt::getIni(section, key, fallback, fileName_);
}

void INIClass::Update(std::string_view section, std::string_view key, std::string_view value) {
    if (fileName_.empty()) throw std::logic_error("the settings manager has no file");
    rt::putIni(section, key, value, fileName_);
}

}  // namespace cl
