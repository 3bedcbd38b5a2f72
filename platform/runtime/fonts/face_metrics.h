#pragma once
// The metrics of one font file, read once with FreeType and then shared
// read-only between threads.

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

    int advance(char32_t c) const {
        auto it = advances.find(c);
        return it == advances.end() ? missingAdvance : it->second;
    }
    bool has(char32_t c) const { return advances.contains(c); }
};

// The metrics of the font file at `path` (face `index` of a collection), read
// on first use; throws FontError when the file is missing or is not a font
// FreeType reads.
std::shared_ptr<const FaceMetrics> faceMetrics(const std::string& path, int index = 0);

}  // namespace rt
