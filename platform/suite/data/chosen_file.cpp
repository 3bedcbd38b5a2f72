#include "suite/data/chosen_file.h"

#include "runtime/files.h"
#include "runtime/new_file.h"
#include "runtime/text.h"
#include "runtime/window/output_name.h"

namespace suite {

namespace {
constexpr std::size_t kBlock = 64 << 10;  // bytes of lines written at a time
}  // namespace

std::string cellText(std::string cell) { return rt::blankControls(std::move(cell)); }

std::optional<std::string> writeLinesToChosenFile(const rt::FileDialog& dialog, std::size_t count,
                                                  const std::function<std::string(std::size_t)>& line) {
    std::optional<std::string> chosen = rt::FILEDIALOG(dialog);
    if (!chosen) return std::nullopt;
    if (!rt::outputNameAccepted(*chosen, "an earlier export", "File Not Written", rt::looksLikeText))
        return std::nullopt;
    std::string reason;
    try {
        std::string path = rt::mapPath(*chosen);
        rt::NewFile out(path);
        std::string block;
        for (std::size_t i = 0; i < count; ++i) {
            block += line(i) + "\r\n";
            if (block.size() >= kBlock) out.write(block), block.clear();
        }
        out.write(block);
        out.commit();
        return path;
    } catch (const rt::FileError& error) {
        reason = rt::causeOf(error);
    }
    rt::MESSAGE("The file " + *chosen + " could not be written.|" + reason, "File Not Written",
                rt::Icon::Exclamation);
    return std::nullopt;
}

}  // namespace suite
