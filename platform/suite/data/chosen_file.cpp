#include "suite/data/chosen_file.h"

#include "runtime/files.h"
#include "runtime/new_file.h"
#include "runtime/window/output_name.h"

namespace suite {

std::string cellText(std::string cell) {
    for (char& c : cell)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = ' ';
    return cell;
}

std::optional<std::string> writeLinesToChosenFile(const rt::FileDialog& dialog,
                                                  const std::vector<std::string>& lines) {
    std::optional<std::string> chosen = rt::FILEDIALOG(dialog);
    if (!chosen) return std::nullopt;
    if (!rt::outputNameAccepted(*chosen, "an earlier export", "File Not Written", rt::looksLikeText))
        return std::nullopt;
    std::string reason;
    try {
        std::string path = rt::mapPath(*chosen);
        std::string text;
        for (const std::string& line : lines) text += line + "\r\n";
        rt::writeFile(path, text);
        return path;
    } catch (const rt::FileError& error) {
        reason = rt::causeOf(error);
    }
    rt::MESSAGE("The file " + *chosen + " could not be written.|" + reason, "File Not Written",
                rt::Icon::Exclamation);
    return std::nullopt;
}

}  // namespace suite
