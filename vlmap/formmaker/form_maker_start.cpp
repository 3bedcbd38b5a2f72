// Starting a form-maker report on a layout file.

#include "vlmap/formmaker/form_maker_start.h"

#include <filesystem>
#include <system_error>
#include <vector>

#include "kits/formmaker/form_files.h"
#include "kits/formmaker/runtime_report.h"
#include "runtime/text.h"
#include "runtime/window/user_port.h"
#include "vlmap/checkforms/form_files.h"

namespace vlmap::formmaker {

namespace {

void refuse(const std::string& full, const std::string& why) {
    rt::MESSAGE("FormMaker filename: " + full + why, "Form Layout", rt::Icon::Exclamation);
}

bool isFile(const std::optional<std::string>& path) {
    std::error_code ec;
    return path && std::filesystem::is_regular_file(*path, ec);
}

}  // namespace

bool startFormMaker(std::string_view path, void (*report)()) {
    const std::string full = rt::CLIP(std::string(path));
    const std::size_t split = full.find_last_of("\\/");
    const std::string folder = split == std::string::npos ? std::string() : full.substr(0, split + 1);
    const std::string name = split == std::string::npos ? full : full.substr(split + 1);
    const std::vector<std::string> folders = checkforms::allowedFormFolders();
    // A path ending in its separator names a folder, not a layout.
    if (name.empty() || !isFile(kits::formmaker::formFilePath(full, folders))) {
        rt::MESSAGE("FormMaker filename: " + full + " does not exist.", "", rt::Icon::Information);
        return false;
    }
    if (!kits::formmaker::fileInside(full, folders)) {
        refuse(full, " is not inside the allowed form folders.");
        return false;
    }
    constexpr std::size_t kWhole = decltype(kits::formmaker::CRuntimeReport::FileName)::width;
    if (rt::charCount(folder) > FRB::REPORTSEARCHPATH.width || rt::charCount(name) > FRB::REPORTFILENAME.width ||
        rt::charCount(full) > kWhole) {
        refuse(full, " is too long: a layout's folder may have " + std::to_string(FRB::REPORTSEARCHPATH.width) +
                         " characters, its name " + std::to_string(FRB::REPORTFILENAME.width) + " and both " +
                         std::to_string(kWhole) + ".");
        return false;
    }
    FRB::REPORTSEARCHPATH = folder;
    FRB::REPORTFILENAME = name;
    FRB::REPORTEDITACTION = 0;
    report();
    return true;
}

}  // namespace vlmap::formmaker
