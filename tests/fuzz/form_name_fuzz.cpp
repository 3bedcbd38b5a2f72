// Form file names: a name typed in a form or a layout is refused, or names a
// file strictly inside an allowed folder once "." and ".." are taken out and
// symbolic links followed (a link inside the folder leads outside it).
// Input: the name.

#include <filesystem>
#include <string>
#include <unistd.h>

#include "fuzz_input.h"
#include "kits/formmaker/form_files.h"

namespace {

namespace fs = std::filesystem;

// allowed/ (with sub/, a file, and a link "out" to ../outside), outside/.
struct Folders {
    fs::path root = fs::temp_directory_path() / ("vlm-form-name-fuzz-" + std::to_string(::getpid()));
    fs::path allowed = root / "allowed";
    Folders() {
        fs::create_directories(allowed / "sub");
        fs::create_directories(root / "outside");
        std::error_code ec;
        fs::create_directory_symlink(root / "outside", allowed / "out", ec);
    }
    ~Folders() {
        std::error_code ec;
        fs::remove_all(root, ec);
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const Folders folders;
    std::string_view name(reinterpret_cast<const char*>(data), size);
    const auto file = kits::formmaker::fileInside(name, {folders.allowed.string()});
    if (!file) return 0;
    std::error_code ec;
    const fs::path real = fs::weakly_canonical(*file, ec);
    fuzz::require(!ec, "a name allowed can be resolved", *file);
    const fs::path rel = real.lexically_relative(fs::canonical(folders.allowed));
    fuzz::require(!rel.empty() && rel != "." && *rel.begin() != "..", "a name allowed lies inside the folder",
                  std::string(name) + " -> " + real.string());
    return 0;
}
