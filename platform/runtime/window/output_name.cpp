#include "runtime/window/output_name.h"

#include <mutex>

#include <sys/stat.h>

#include "runtime/files.h"
#include "runtime/new_file.h"
#include "runtime/window/user_port.h"

namespace rt {

namespace {

std::mutex storedGuard;
std::function<bool(const std::string&)> storedFiles;

bool storedByCompany(const std::string& path) {
    std::function<bool(const std::string&)> stored;
    {
        std::lock_guard<std::mutex> lock(storedGuard);
        stored = storedFiles;
    }
    return stored && stored(path);
}

}  // namespace

void protectStoredFiles(std::function<bool(const std::string& path)> stored) {
    std::lock_guard<std::mutex> lock(storedGuard);
    storedFiles = std::move(stored);
}

bool outputNameAccepted(std::string_view name, const OutputMark& mark, std::string_view title) {
    const std::string shown(name);
    try {
        const std::string attempt = "Cannot write '" + shown + "'";
        checkOutputName(name, attempt);
        if (storedByCompany(mapPath(name))) throw OutputRefused(attempt, EPERM, "it is one of the company's own files");
    } catch (const FileError& e) {
        MESSAGE("The file " + shown + " cannot be written: " + causeOf(e) + ".", std::string(title),
                Icon::Exclamation);
        return false;
    }
    struct stat st;
    if (::stat(mapPath(name).c_str(), &st) != 0 || st.st_size == 0) return true;
    if (isEarlierOutput(name, mark)) return true;
    return MESSAGE(shown + " exists and is not " + mark.kind + ".|Replace it?", "Replace File?", Icon::Question,
                   "&Yes|&No", 2) == 1;
}

}  // namespace rt
