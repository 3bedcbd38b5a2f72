#pragma once
// Decoding the picture files shown as attachment previews: GIF (its first
// frame), JPEG, PNG, BMP and TIFF, told apart by their first bytes whatever
// the file's extension. Other kinds are refused, not guessed at.

#include <cstdint>
#include <stdexcept>
#include <string_view>
#include <vector>

namespace kits {

// A file that is missing, unreadable, of another kind, damaged or cut short
// (even where the decoder would show the missing part blank); what() names
// the file and the cause.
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

// `path` as the module writes it ("\" or "/" separated; relative to the
// thread's current folder).
Image decodeImage(std::string_view path);

}  // namespace kits
