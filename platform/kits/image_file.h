#pragma once
// Decoding the picture files shown as attachment previews: GIF (its first
// frame), JPEG, PNG, BMP and TIFF, told apart by their first bytes whatever
// the file's extension. Other kinds are refused, not guessed at, and so are
// files and pictures larger than the limits allow: a file is not read past
// its size, and a picture's pixels are not decoded once its header has
// given its width and height.

#include <cstdint>
#include <stdexcept>
#include <string_view>
#include <vector>

namespace kits {

// A file that is missing, unreadable, of another kind, damaged, cut short
// (even where the decoder would show the missing part blank) or too large;
// what() names the file and the cause.
struct ImageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct Image {
    int width = 0;
    int height = 0;
    // Rows from the top, pixels from the left, 4 bytes each: red, green,
    // blue, alpha (255 where the file has no transparency).
    std::vector<std::uint8_t> rgba;
};

// The decoder's settings: the largest file and picture it takes. The
// defaults pass a letter page scanned at 600 dots per inch in colour and
// keep a decoded picture under 200 MB.
struct ImageLimits {
    std::uint64_t maxFileBytes = 64ull * 1024 * 1024;
    std::uint64_t maxPixels = 40'000'000;
};

// `path` as the module writes it ("\" or "/" separated; relative to the
// thread's current folder).
Image decodeImage(std::string_view path, const ImageLimits& limits = {});

}  // namespace kits
