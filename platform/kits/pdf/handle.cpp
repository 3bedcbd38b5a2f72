#include "kits/pdf/handle.h"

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

}  // namespace kits::pdf
