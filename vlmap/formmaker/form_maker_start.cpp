// Starting a form-maker report on a layout file.

#include "vlmap/formmaker/form_maker_start.h"

#include "kits/formmaker/runtime_report.h"
#include "runtime/files.h"
#include "runtime/window/user_port.h"

namespace vlmap::formmaker {

bool startFormMaker(std::string_view path, void (*report)()) {
    const std::string full = rt::CLIP(std::string(path));
    bool exists = false;
    try {
        exists = !full.empty() && rt::fileExists(full);
    } catch (const rt::FileError&) {
        // a name the platform cannot map names no file
    }
    if (!exists) {
        rt::MESSAGE("FormMaker filename: " + full + " does not exist.", "", rt::Icon::Information);
        return false;
    }
    const std::size_t split = full.find_last_of("\\/");
    const std::string folder = split == std::string::npos ? std::string() : full.substr(0, split + 1);
    const std::string name = split == std::string::npos ? full : full.substr(split + 1);
    if (folder.size() > FRB::REPORTSEARCHPATH.width || name.size() > FRB::REPORTFILENAME.width) {
        rt::MESSAGE("FormMaker filename: " + full + " is too long: a layout's folder may have " +
                        std::to_string(FRB::REPORTSEARCHPATH.width) + " characters and its name " +
                        std::to_string(FRB::REPORTFILENAME.width) + ".",
                    "Form Layout", rt::Icon::Exclamation);
        return false;
    }
    FRB::REPORTSEARCHPATH = folder;
    FRB::REPORTFILENAME = name;
    FRB::REPORTEDITACTION = 0;
    report();
    return true;
}

}  // namespace vlmap::formmaker
