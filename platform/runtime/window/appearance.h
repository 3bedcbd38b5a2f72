#pragma once
// Colours, fonts and alignment of windows and controls.

#include <cstdint>
#include <string>

namespace rt {

// A Windows colour: red | green << 8 | blue << 16, a system colour (high bit
// set, the system colour's index below), or kNoColour for "the default".
using Colour = std::int32_t;
inline constexpr Colour kNoColour = -1;

constexpr Colour rgb(int red, int green, int blue) { return red | green << 8 | blue << 16; }
constexpr Colour systemColour(int index) { return static_cast<Colour>(0x80000000u | unsigned(index)); }
inline constexpr Colour kButtonFace = systemColour(15);

// The font of a window, a control or a list's display style. A blank name,
// a size of 0, kNoColour, a style of 0 and a character set of 0 mean "as
// the window (or the list) has it".
struct WindowFont {
    std::string name{};
    int size = 0;  // points
    Colour colour = kNoColour;
    int style = 0;  // weight: kRegular, kBold
    int charset = 0;

    static constexpr int kRegular = 400;
    static constexpr int kBold = 700;

    friend bool operator==(const WindowFont&, const WindowFont&) = default;
};

enum class Align : std::uint8_t { Left, Right, Center, Decimal };

// Position and size in dialog units, relative to the window's client area.
struct Bounds {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    friend bool operator==(const Bounds&, const Bounds&) = default;
};

}  // namespace rt
