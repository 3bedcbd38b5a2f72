#pragma once
// The metrics of one font file, read once with FreeType and then shared
// read-only between threads.

#include <array>
#include <memory>
#include <string>
#include <unordered_map>

#include "runtime/fonts/font_metrics.h"

namespace rt {

struct FaceMetrics {
    int unitsPerEm = 0;
    int ascent = 0;          // design units above the baseline
    int descent = 0;         // design units below it, positive
    int missingAdvance = 0;  // advance of the face's missing-glyph box
    std::unordered_map<char32_t, int> advances;  // by character, design units
    // The advances of the first 128 characters once more, where most text
    // finds them without a look into the map; -1: ask the map.
    std::array<int, 128> ascii = blankAscii();

    int advance(char32_t c) const {
        if (c < ascii.size() && ascii[c] >= 0) return ascii[c];
        auto it = advances.find(c);
        return it == advances.end() ? missingAdvance : it->second;
    }
    bool has(char32_t c) const { return (c < ascii.size() && ascii[c] >= 0) || advances.contains(c); }

private:
    static std::array<int, 128> blankAscii() {
        std::array<int, 128> blank;
        blank.fill(-1);
        return blank;
    }
};

// The metrics of the font file at `path` (face `index` of a collection), read
// on first use; throws FontError when the file is missing or is not a font
// FreeType reads.
std::shared_ptr<const FaceMetrics> faceMetrics(const std::string& path, int index = 0);

}  // namespace rt
