#include "vlmap/batches/import/work_file.h"

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <unistd.h>
#include <vector>

#include <stdlib.h>

namespace vlmap::batchio {

WorkFile::WorkFile(const std::string& folder, const std::string& stem) {
    std::string pattern = (folder.empty() ? std::string(".") : folder) + "/" + stem + "-XXXXXX.txt";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    int fd = mkstemps(name.data(), 4);
    if (fd < 0) throw std::runtime_error(std::strerror(errno));
    ::close(fd);
    path_ = name.data();
}

WorkFile::~WorkFile() { ::unlink(path_.c_str()); }

}  // namespace vlmap::batchio
