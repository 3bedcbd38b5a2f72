#include "kits/pdf/handle.h"

#include <cerrno>
#include <cstring>
#include <exception>

#include <unistd.h>

#include "runtime/new_file.h"

namespace kits::pdf {

int Handle::writeWhole(const std::string& path, std::string_view bytes) {
    writeError_.clear();
    try {
        rt::NewFile out(path);
        out.write(bytes);
        out.commit(true);
        return kOk;
    } catch (const rt::FileError& e) {
        writeError_ = rt::causeOf(e);
        return kFailed;
    }
}

int Handle::writeWhole(const std::string& path, const std::function<void(std::FILE*)>& write) {
    writeError_.clear();
    try {
        rt::NewFile out(path);
        const int fd = ::dup(out.fd());
        std::FILE* stream = fd < 0 ? nullptr : ::fdopen(fd, "wb");
        if (!stream) {
            if (fd >= 0) ::close(fd);
            writeError_ = std::strerror(errno);
            return kFailed;
        }
        bool whole = false;
        try {
            write(stream);
            whole = std::fflush(stream) == 0 && !std::ferror(stream);
            if (!whole) writeError_ = std::strerror(errno);
        } catch (const std::exception& e) {
            writeError_ = e.what();
        }
        whole = std::fclose(stream) == 0 && whole;
        if (!whole) {
            if (writeError_.empty()) writeError_ = std::strerror(errno);
            return kFailed;
        }
        out.commit(true);
        return kOk;
    } catch (const rt::FileError& e) {
        writeError_ = rt::causeOf(e);
        return kFailed;
    }
}

}  // namespace kits::pdf
