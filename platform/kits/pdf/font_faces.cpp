#include "kits/pdf/font_faces.h"

#include <map>
#include <mutex>
#include <string>

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include "runtime/fonts/font_names.h"

namespace kits::pdf {

namespace {

std::mutex facesMutex;

FT_Library freetype() {
    static FT_Library library = [] {
        FT_Library lib = nullptr;
        if (FT_Init_FreeType(&lib) != 0) lib = nullptr;
        return lib;
    }();
    return library;
}

cairo_font_face_t* loadFace(const rt::FontFile& file) {
    FT_Face face = nullptr;
    if (!freetype() || FT_New_Face(freetype(), file.path.c_str(), file.index, &face) != 0)
        return cairo_toy_font_face_create("sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_font_face_t* cairoFace = cairo_ft_font_face_create_for_ft_face(face, 0);
    static const cairo_user_data_key_t key{};
    cairo_font_face_set_user_data(cairoFace, &key, face, [](void* f) { FT_Done_Face(static_cast<FT_Face>(f)); });
    return cairoFace;
}

}  // namespace

cairo_font_face_t* fontFace(std::string_view fontName, bool bold, bool italic) {
    return fontFace(rt::FontFile{rt::shippedFontFile(rt::shippedFamily(fontName), bold, italic), 0});
}

cairo_font_face_t* fontFace(const rt::FontFile& file) {
    static std::map<std::pair<std::string, int>, cairo_font_face_t*> faces;
    std::lock_guard lock(facesMutex);
    auto& face = faces[{file.path, file.index}];
    if (!face) face = loadFace(file);
    return face;
}

}  // namespace kits::pdf
