#include "suite/data/chosen_file.h"

#include <cerrno>
#include <cstring>
#include <fstream>

#include "runtime/files.h"

namespace suite {

std::optional<std::string> writeLinesToChosenFile(const rt::FileDialog& dialog,
                                                  const std::vector<std::string>& lines) {
    std::optional<std::string> chosen = rt::FILEDIALOG(dialog);
    if (!chosen) return std::nullopt;
    std::string reason;
    try {
        std::string path = rt::mapPath(*chosen);
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        for (const std::string& line : lines) out << line << "\r\n";
        out.close();
        if (out) return path;
        reason = std::strerror(errno);
    } catch (const rt::FileError& error) {
        reason = error.what();
    }
    rt::MESSAGE("The file " + *chosen + " could not be written.|" + reason, "File Not Written",
                rt::Icon::Exclamation);
    return std::nullopt;
}

}  // namespace suite
