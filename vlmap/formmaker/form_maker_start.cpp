// Starting a form-maker report on a layout file.

#include "vlmap/formmaker/form_maker_start.h"

#include <filesystem>
#include <system_error>
#include <vector>

#include "kits/formmaker/form_files.h"
#include "kits/formmaker/runtime_report.h"
#include "runtime/text.h"
#include "runtime/window/user_port.h"
#include "vlmap/frame/form_folders.h"

namespace vlmap::formmaker {

namespace {

// The error_code form does not throw, so a path that cannot be examined counts as no file, as does
// an empty optional.
bool isFile(const std::optional<std::string>& path) {
    std::error_code ec;
    return path && std::filesystem::is_regular_file(*path, ec);
}

struct Split {
    std::string full, folder, name;
};

// The separator stays with the folder: "Forms\check" gives "Forms\" and "check". A bare name gives
// an empty folder.
Split split(std::string_view path) {
    Split s{rt::CLIP(std::string(path)), {}, {}};
    const std::size_t at = s.full.find_last_of("\\/");
    s.folder = at == std::string::npos ? std::string() : s.full.substr(0, at + 1);
    s.name = at == std::string::npos ? s.full : s.full.substr(at + 1);
    return s;
}

}  // namespace

std::optional<LayoutFault> layoutFault(std::string_view path) {
    const Split p = split(path);
    const std::vector<std::string> folders = allowedFormFolders();
    // A path ending in its separator names a folder, not a layout.
    if (p.name.empty() || !isFile(kits::formmaker::formFilePath(p.full, folders)))
        return LayoutFault{"FormMaker filename: " + p.full + " does not exist.", true};
    if (!kits::formmaker::fileInside(p.full, folders))
        return LayoutFault{"FormMaker filename: " + p.full + " is not inside the allowed form folders."};
    constexpr std::size_t kWhole = decltype(kits::formmaker::CRuntimeReport::FileName)::width;
    // The whole path needs its own test, because two parts that fit can still be too long
    // together: a folder of 100 and a name of 60 pass, but their 160 exceeds 144.
    if (rt::charCount(p.folder) > FRB::REPORTSEARCHPATH.width || rt::charCount(p.name) > FRB::REPORTFILENAME.width ||
        rt::charCount(p.full) > kWhole)
        return LayoutFault{"FormMaker filename: " + p.full + " is too long: a layout's folder may have " +
                           std::to_string(FRB::REPORTSEARCHPATH.width) + " characters, its name " +
                           std::to_string(FRB::REPORTFILENAME.width) + " and both " + std::to_string(kWhole) + "."};
    return std::nullopt;
}

bool startFormMaker(std::string_view path, void (*report)()) {
    if (const std::optional<LayoutFault> fault = layoutFault(path)) {
        if (fault->missing)
            rt::MESSAGE(fault->text, "", rt::Icon::Information);
        else
            rt::MESSAGE(fault->text, "Form Layout", rt::Icon::Exclamation);
        return false;
    }
    // The globals are set only after every check, so a refused path leaves them untouched.
    const Split p = split(path);
    FRB::REPORTSEARCHPATH = p.folder;
    FRB::REPORTFILENAME = p.name;
    // A nonzero action left from before would open the designer instead of running the report.
    FRB::REPORTEDITACTION = 0;
    report();
    // True says that the report was called, not that it printed anything.
    return true;
}

}  // namespace vlmap::formmaker
