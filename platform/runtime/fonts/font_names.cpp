// The table of font names and the Debian paths of the shipped families.

#include "runtime/fonts/font_names.h"

#include <array>
#include <cctype>

namespace rt {

namespace {

struct Substitute {
    std::string_view name;  // lower case
    std::string_view family;
};

constexpr std::array kSubstitutes{
    Substitute{"arial", "Liberation Sans"},
    Substitute{"arial narrow", "Liberation Sans Narrow"},
    Substitute{"times new roman", "Liberation Serif"},
    Substitute{"courier", "Liberation Mono"},
    Substitute{"courier new", "Liberation Mono"},
    Substitute{"segoe ui", "DejaVu Sans"},
    Substitute{"ms sans serif", "DejaVu Sans"},
    Substitute{"microsoft sans serif", "DejaVu Sans"},
    Substitute{"liberation sans", "Liberation Sans"},
    Substitute{"liberation sans narrow", "Liberation Sans Narrow"},
    Substitute{"liberation serif", "Liberation Serif"},
    Substitute{"liberation mono", "Liberation Mono"},
    Substitute{"dejavu sans", "DejaVu Sans"},
};

constexpr std::string_view kFallback = "Liberation Sans";

// Files are <folder>/<stem><style suffix>.ttf; the suffixes are in the
// order regular, bold, italic, bold italic.
struct Family {
    std::string_view name;
    std::string_view folder;
    std::string_view stem;
    std::array<std::string_view, 4> suffixes;
};

constexpr std::string_view kLiberation = "/usr/share/fonts/truetype/liberation/";
constexpr std::string_view kDejaVu = "/usr/share/fonts/truetype/dejavu/";
constexpr std::array<std::string_view, 4> kLiberationStyles{"-Regular", "-Bold", "-Italic", "-BoldItalic"};

constexpr std::array kFamilies{
    Family{"Liberation Sans", kLiberation, "LiberationSans", kLiberationStyles},
    Family{"Liberation Sans Narrow", kLiberation, "LiberationSansNarrow", kLiberationStyles},
    Family{"Liberation Serif", kLiberation, "LiberationSerif", kLiberationStyles},
    Family{"Liberation Mono", kLiberation, "LiberationMono", kLiberationStyles},
    Family{"DejaVu Sans", kDejaVu, "DejaVuSans", {"", "-Bold", "-Oblique", "-BoldOblique"}},
};

std::string normalised(std::string_view name) {
    while (!name.empty() && std::isspace(static_cast<unsigned char>(name.front()))) name.remove_prefix(1);
    while (!name.empty() && std::isspace(static_cast<unsigned char>(name.back()))) name.remove_suffix(1);
    std::string out(name);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

std::string shippedFamily(std::string_view fontName) {
    const std::string key = normalised(fontName);
    for (const Substitute& s : kSubstitutes)
        if (s.name == key) return std::string(s.family);
    return std::string(kFallback);
}

std::string shippedFontFile(std::string_view family, bool bold, bool italic) {
    const Family* found = &kFamilies[0];
    for (const Family& f : kFamilies)
        if (f.name == family) found = &f;
    const std::size_t style = (bold ? 1 : 0) + (italic ? 2 : 0);
    std::string file(found->folder);
    file += found->stem;
    file += found->suffixes[style];
    file += ".ttf";
    return file;
}

}  // namespace rt
