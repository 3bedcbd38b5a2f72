// The installed fonts in fontconfig's order of preference, per shipped face,
// and the first of them that has each character asked for.

#include "runtime/fonts/font_fallback.h"

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <unordered_map>
#include <vector>

#include <fontconfig/fontconfig.h>

#include "runtime/fonts/font_names.h"

namespace rt {

namespace {

bool isControl(char32_t c) { return c < 0x20 || (c >= 0x7F && c < 0xA0); }

// fontconfig's generic family for a shipped family.
const char* genericFamily(std::string_view family) {
    if (family.find("Mono") != std::string_view::npos) return "monospace";
    if (family.find("Serif") != std::string_view::npos) return "serif";
    return "sans-serif";
}

struct FontSetFree {
    void operator()(FcFontSet* set) const { FcFontSetDestroy(set); }
};

// The installed scalable fonts for one shipped family and style, best first,
// and the choices already made for characters.
struct Fallbacks {
    std::unique_ptr<FcFontSet, FontSetFree> sorted;
    std::unordered_map<char32_t, FontFile> chosen;
};

std::unique_ptr<FcFontSet, FontSetFree> sortedFonts(std::string_view family, bool bold, bool italic) {
    if (!FcInit()) return nullptr;
    FcPattern* pattern = FcPatternCreate();
    const std::string name(family);
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(name.c_str()));
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(genericFamily(family)));
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcFontSet* sorted = FcFontSort(nullptr, pattern, FcFalse, nullptr, &result);
    FcPatternDestroy(pattern);
    return std::unique_ptr<FcFontSet, FontSetFree>(sorted);
}

// The first font of the set that has `c` in a file FreeType reads as an
// outline font.
std::optional<FontFile> firstWith(const FcFontSet& fonts, char32_t c) {
    for (int i = 0; i < fonts.nfont; ++i) {
        FcPattern* font = fonts.fonts[i];
        FcCharSet* chars = nullptr;
        FcBool outline = FcFalse;
        FcChar8* format = nullptr;
        FcChar8* file = nullptr;
        int index = 0;
        if (FcPatternGetCharSet(font, FC_CHARSET, 0, &chars) != FcResultMatch || !FcCharSetHasChar(chars, c)) continue;
        if (FcPatternGetBool(font, FC_OUTLINE, 0, &outline) != FcResultMatch || !outline) continue;
        if (FcPatternGetString(font, FC_FONTFORMAT, 0, &format) != FcResultMatch) continue;
        const std::string_view kind(reinterpret_cast<const char*>(format));
        if (kind != "TrueType" && kind != "CFF") continue;
        if (FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch) continue;
        FcPatternGetInteger(font, FC_INDEX, 0, &index);
        FontFile found{reinterpret_cast<const char*>(file), index};
        try {
            if (faceMetrics(found.path, found.index)->has(c)) return found;
        } catch (const FontError&) {
        }
    }
    return std::nullopt;
}

}  // namespace

FontChooser::FontChooser(std::string_view fontName, bool bold, bool italic)
    : family_(shippedFamily(fontName)),
      bold_(bold),
      italic_(italic),
      shipped_{shippedFontFile(family_, bold, italic), 0},
      face_(faceMetrics(shipped_.path)) {}

const FontFile& FontChooser::fileFor(char32_t c) const {
    if (isControl(c) || face_->has(c)) return shipped_;

    static std::mutex mutex;
    static std::map<std::string, Fallbacks> byFace;
    std::lock_guard lock(mutex);
    Fallbacks& fallbacks = byFace[shipped_.path];
    if (auto it = fallbacks.chosen.find(c); it != fallbacks.chosen.end()) return it->second;
    if (!fallbacks.sorted) fallbacks.sorted = sortedFonts(family_, bold_, italic_);
    std::optional<FontFile> found = fallbacks.sorted ? firstWith(*fallbacks.sorted, c) : std::nullopt;
    return fallbacks.chosen[c] = found.value_or(shipped_);
}

FontFile fontFileFor(std::string_view fontName, bool bold, bool italic, char32_t c) {
    return FontChooser(fontName, bold, italic).fileFor(c);
}

double drawnAdvance(const FaceMetrics& shipped, std::string_view family, bool bold, bool italic, char32_t c) {
    if (shipped.has(c) || isControl(c)) return shipped.advance(c);
    const FontFile file = fontFileFor(family, bold, italic, c);
    const auto face = faceMetrics(file.path, file.index);
    if (!face->has(c)) return shipped.advance(c);
    return static_cast<double>(face->advance(c)) * shipped.unitsPerEm / face->unitsPerEm;
}

}  // namespace rt
