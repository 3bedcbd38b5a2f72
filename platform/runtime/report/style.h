#pragma once
// Fonts, colours and boxes of report controls. Colours and alignment are the
// runtime's own (window/appearance.h), shared with windows.

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>

#include "runtime/window/appearance.h"

namespace rt {

// A report layout or run-time change that cannot be carried out (an unknown
// band or control, a duplicate name), or a page file that cannot be written
// or read.
struct ReportError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

inline constexpr Colour kBlack = 0;

// Style bits of a report font.
enum ReportFontStyle : unsigned { kRegular = 0, kBold = 1, kItalic = 2, kUnderline = 4 };

// A font as a layout gives it. What a control leaves unset it takes from its
// band, and the band from the report.
struct ReportFont {
    std::string name{};               // "" = inherited
    double size = 0;                  // points; 0 = inherited
    std::optional<unsigned> style{};  // ReportFontStyle bits
    std::optional<Colour> colour{};

    // `base` with this font's settings laid over it.
    ReportFont over(const ReportFont& base) const {
        ReportFont out = base;
        if (!name.empty()) out.name = name;
        if (size > 0) out.size = size;
        if (style) out.style = style;
        if (colour) out.colour = colour;
        return out;
    }
};

// Position and size in thousandths of an inch. A width or height of 0 means
// "as the content needs".
struct ReportBox {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    friend bool operator==(const ReportBox&, const ReportBox&) = default;
};

}  // namespace rt
