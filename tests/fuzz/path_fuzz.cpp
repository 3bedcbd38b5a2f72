// Path joining: a name joined to a base is refused or stays inside the base,
// whatever either holds; with an empty base it stays inside the current
// folder once mapped. Input: base 0x1F name.

#include <filesystem>
#include <string>

#include "fuzz_input.h"
#include "runtime/files.h"

namespace {

namespace fs = std::filesystem;

// Is `path` the folder `root` or inside it, comparing normalised paths?
bool inside(const std::string& root, const std::string& path) {
    fs::path rel = fs::path(path).lexically_normal().lexically_relative(fs::path(root).lexically_normal());
    return !rel.empty() && *rel.begin() != "..";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto in = fuzz::fields(data, size, 2);
    if (in[0].find('\0') != std::string_view::npos) return 0;
    std::string joined;
    try {
        joined = rt::safeJoin(in[0], in[1]);
    } catch (const rt::FileError&) {
        return 0;
    }
    const std::string base = rt::joinPath(in[0], "");
    if (base.empty()) {
        fuzz::require(!joined.starts_with('/'), "an empty base keeps the name relative", joined);
        fuzz::require(inside(rt::currentFolder(), rt::mapPath(joined)), "a relative name stays in the current folder",
                      joined);
    } else {
        fuzz::require(inside(base, joined), "the name stays inside its base", base + " | " + joined);
    }
    return 0;
}
