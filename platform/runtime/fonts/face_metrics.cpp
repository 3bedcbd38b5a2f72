// Reading a face's advances and vertical metrics with FreeType, and the
// process-wide cache of faces already read.

#include "runtime/fonts/face_metrics.h"

#include <filesystem>
#include <map>
#include <mutex>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H
#include FT_TRUETYPE_TABLES_H

namespace rt {

namespace {

[[noreturn]] void fail(const std::string& path, const std::string& cause) {
    throw FontError("Cannot read the font file " + path + ": " + cause);
}

std::string freetypeText(FT_Error err) {
    const char* text = FT_Error_String(err);
    return text ? text : "FreeType error " + std::to_string(err);
}

// Owns a FreeType library and one face for the length of a read.
struct FaceReader {
    FT_Library library = nullptr;
    FT_Face face = nullptr;

    FaceReader(const std::string& path, int index) {
        if (FT_Error err = FT_Init_FreeType(&library)) fail(path, freetypeText(err));
        if (FT_Error err = FT_New_Face(library, path.c_str(), index, &face)) {
            FT_Done_FreeType(library);
            fail(path, freetypeText(err));
        }
    }
    ~FaceReader() {
        FT_Done_Face(face);
        FT_Done_FreeType(library);
    }
    FaceReader(const FaceReader&) = delete;
    FaceReader& operator=(const FaceReader&) = delete;
};

int designAdvance(FT_Face face, FT_UInt glyph, const std::string& path) {
    FT_Fixed advance = 0;
    // Unscaled means design units; no hinting is applied to them.
    if (FT_Error err = FT_Get_Advance(face, glyph, FT_LOAD_NO_SCALE, &advance)) fail(path, freetypeText(err));
    return static_cast<int>(advance);
}

FaceMetrics readFace(const std::string& path, int index) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) fail(path, "the file is missing");

    FaceReader reader(path, index);
    FT_Face face = reader.face;
    if (!FT_IS_SCALABLE(face) || face->units_per_EM == 0) fail(path, "not a scalable font");
    if (FT_Select_Charmap(face, FT_ENCODING_UNICODE)) fail(path, "the font has no Unicode character map");

    FaceMetrics m;
    m.unitsPerEm = face->units_per_EM;
    // The Windows cell (usWinAscent/usWinDescent) where the face has one, so
    // that line heights match the fonts these faces stand in for.
    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    if (os2 && os2->version != 0xFFFF) {
        m.ascent = os2->usWinAscent;
        m.descent = os2->usWinDescent;
    } else {
        m.ascent = face->ascender;
        m.descent = -face->descender;
    }
    m.missingAdvance = designAdvance(face, 0, path);

    FT_UInt glyph = 0;
    for (FT_ULong c = FT_Get_First_Char(face, &glyph); glyph != 0; c = FT_Get_Next_Char(face, c, &glyph))
        m.advances.emplace(static_cast<char32_t>(c), designAdvance(face, glyph, path));
    for (char32_t c = 0; c < m.ascii.size(); ++c)
        if (auto it = m.advances.find(c); it != m.advances.end()) m.ascii[c] = it->second;
    return m;
}

}  // namespace

std::shared_ptr<const FaceMetrics> faceMetrics(const std::string& path, int index) {
    static std::mutex mutex;
    static std::map<std::pair<std::string, int>, std::shared_ptr<const FaceMetrics>> faces;

    std::lock_guard lock(mutex);
    auto it = faces.find({path, index});
    if (it != faces.end()) return it->second;
    auto face = std::make_shared<const FaceMetrics>(readFace(path, index));
    faces.emplace(std::pair{path, index}, face);
    return face;
}

}  // namespace rt
