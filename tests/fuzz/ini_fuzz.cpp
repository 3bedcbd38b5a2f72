// Settings files: any file reads without a crash, and writing one key keeps
// every other key's value. The input is the file's bytes.

#include <cstdlib>
#include <fstream>
#include <string>

#include "fuzz_input.h"
#include "runtime/files.h"
#include "runtime/ini.h"

namespace {

const std::string& settingsFile() {
    static const std::string path = [] {
        char folder[] = "/tmp/vlm-ini-fuzz-XXXXXX";
        fuzz::require(::mkdtemp(folder) != nullptr, "a folder for the settings file");
        return std::string(folder) + "/Fuzz.ini";
    }();
    return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string& file = settingsFile();
    std::ofstream(file, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data), size);
    struct Key {
        const char* section;
        const char* key;
    };
    const Key kept[] = {{"S", "A"}, {"S", "B"}, {"T", "A"}, {"s", "k2"}};
    std::string before[std::size(kept)];
    for (std::size_t i = 0; i < std::size(kept); ++i) before[i] = rt::getIni(kept[i].section, kept[i].key, "<none>", file);
    try {
        rt::putIni("S", "K", "written value", file);
    } catch (const rt::FileError&) {
        return 0;
    }
    fuzz::require(rt::getIni("S", "K", "", file) == "written value", "the written key reads back");
    for (std::size_t i = 0; i < std::size(kept); ++i)
        fuzz::require(rt::getIni(kept[i].section, kept[i].key, "<none>", file) == before[i], "other keys keep their values",
                      std::string(kept[i].section) + "/" + kept[i].key + " was " + before[i]);
    return 0;
}
