#include "runtime/window/output_name.h"

#include <array>

#include <fcntl.h>
#include <sys/stat.h>

#include "runtime/file_descriptor.h"
#include "runtime/files.h"
#include "runtime/new_file.h"
#include "runtime/window/user_port.h"

namespace rt {

std::string outputFileStart(std::string_view name) {
    std::string path;
    try {
        path = mapPath(name);
    } catch (const FileError&) {
        return {};
    }
    // Never opened when not a plain file: a FIFO would hold the run.
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return {};
    Fd fd(::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (fd.get() < 0) return {};
    std::array<char, 4096> block;
    const ssize_t got = ::read(fd.get(), block.data(), block.size());
    return got > 0 ? std::string(block.data(), static_cast<std::size_t>(got)) : std::string();
}

bool outputNameAccepted(std::string_view name, std::string_view kind, std::string_view title,
                        const std::function<bool(std::string_view start)>& earlier) {
    const std::string shown(name);
    try {
        checkOutputName(name, "Cannot write '" + shown + "'");
    } catch (const FileError& e) {
        MESSAGE("The file " + shown + " cannot be written: " + causeOf(e) + ".", std::string(title),
                Icon::Exclamation);
        return false;
    }
    struct stat st;
    if (::stat(mapPath(name).c_str(), &st) != 0 || st.st_size == 0) return true;
    if (earlier(outputFileStart(name))) return true;
    return MESSAGE(shown + " exists and is not " + std::string(kind) + ".|Replace it?", std::string(title),
                   Icon::Question, "&Yes|&No", 2) == 1;
}

bool looksLikeText(std::string_view start) { return start.find('\0') == std::string_view::npos; }

}  // namespace rt
