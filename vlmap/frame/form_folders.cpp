/*
 * Turns the semicolon-separated folder setting into full paths and lets a file through only when
 * fileInside finds it in one of them. The list is built anew on each call and is not kept between
 * checks.
 */
#include "vlmap/frame/form_folders.h"

#include <algorithm>

#include "kits/formmaker/form_files.h"
#include "runtime/files.h"
#include "runtime/text.h"
#include "suite/data/globals.h"
#include "vlmap/frame/user_settings.h"

namespace vlmap {

std::vector<std::string> allowedFormFolders() {
    const std::string listed = ReadSetting("Velmora.ini", "Form Folders");
    std::vector<std::string> folders;
    std::size_t start = 0;
    while (start <= listed.size()) {
        const std::size_t end = std::min(listed.find(';', start), listed.size());
        std::string folder = rt::CLIP(listed.substr(start, end - start));
        // On an all-blank piece the search gives npos, and erasing that many characters empties
        // it, so "a; ;b" yields two folders.
        folder.erase(0, folder.find_first_not_of(' '));
        if (!folder.empty()) {
            try {
                folders.push_back(rt::mapPath(folder));
            } catch (const rt::FileError&) {
                // a folder the platform cannot name allows nothing
            }
        }
        start = end + 1;
    }
    // Also reached when no listed folder could be mapped, so the result is never empty.
    if (folders.empty()) folders.push_back(rt::joinPath(rt::CLIP(DATAPATH().str()), "Forms"));
    return folders;
}

std::optional<std::string> allowedFormFile(std::string_view name) {
    return kits::formmaker::fileInside(name, allowedFormFolders());
}

}  // namespace vlmap
