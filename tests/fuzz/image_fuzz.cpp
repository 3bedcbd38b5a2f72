// Attachment pictures: a file is a picture within the limits, its pixels all
// there, or an ImageError; the decoder never asks for room past the limits.
// Input: the file's bytes.

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "fuzz_input.h"
#include "kits/image_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string file =
        (std::filesystem::temp_directory_path() / ("vlm-image-fuzz-" + std::to_string(::getpid()))).string();
    std::ofstream(file, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data), long(size));
    // Small limits, so a header that claims a large picture is met often.
    const kits::ImageLimits limits{.maxFileBytes = 1 << 20, .maxPixels = 1 << 20};
    try {
        const kits::Image image = kits::decodeImage(file, limits);
        const std::uint64_t pixels = std::uint64_t(image.width) * std::uint64_t(image.height);
        fuzz::require(image.width > 0 && image.height > 0 && pixels <= limits.maxPixels, "a picture within limits",
                      std::to_string(image.width) + " x " + std::to_string(image.height));
        fuzz::require(image.rgba.size() == pixels * 4, "every pixel is there");
    } catch (const kits::ImageError&) {
    }
    std::filesystem::remove(file);
    return 0;
}
