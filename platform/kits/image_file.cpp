// Decoding with gdk-pixbuf, through a loader fixed to the kind the file's
// first bytes name.

#include "kits/image_file.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include <gdk-pixbuf/gdk-pixbuf.h>

#include "runtime/files.h"

namespace kits {

namespace {

[[noreturn]] void fail(const std::string& path, const std::string& cause) {
    throw ImageError("Cannot show the picture " + path + ": " + cause);
}

// The gdk-pixbuf loader for the kind the bytes start with, or nullptr.
const char* loaderFor(const std::string& bytes) {
    struct Signature {
        std::string_view magic;
        const char* loader;
    };
    static constexpr Signature kSignatures[] = {
        {"GIF87a", "gif"},  {"GIF89a", "gif"},           {"\xFF\xD8\xFF", "jpeg"}, {"\x89PNG\r\n\x1A\n", "png"},
        {"BM", "bmp"},      {{"II*\0", 4}, "tiff"},      {{"MM\0*", 4}, "tiff"},
    };
    for (const Signature& s : kSignatures)
        if (bytes.starts_with(s.magic)) return s.loader;
    return nullptr;
}

struct LoaderUnref {
    void operator()(GdkPixbufLoader* loader) const { g_object_unref(loader); }
};

// The message of a GLib error, which is freed.
std::string message(GError* error, const char* otherwise) {
    if (!error) return otherwise;
    std::string text = error->message;
    g_error_free(error);
    return text;
}

// The rows the loader has decoded. Some loaders (BMP) end a file cut short
// without an error, leaving the missing rows blank; the rows they never
// reported tell such a file apart.
struct DecodedRows {
    std::vector<bool> rows;

    static void update(GdkPixbufLoader* loader, int, int y, int, int height, gpointer self) {
        auto& rows = static_cast<DecodedRows*>(self)->rows;
        rows.resize(static_cast<std::size_t>(gdk_pixbuf_get_height(gdk_pixbuf_loader_get_pixbuf(loader))));
        for (int row = std::max(y, 0); row < y + height && row < static_cast<int>(rows.size()); ++row)
            rows[static_cast<std::size_t>(row)] = true;
    }
    bool all(int height) const {
        return rows.size() == static_cast<std::size_t>(height) &&
               std::find(rows.begin(), rows.end(), false) == rows.end();
    }
};

std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) fail(path, "the file cannot be opened");
    std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) fail(path, "the file cannot be read");
    return bytes;
}

Image toRgba(GdkPixbuf* pixbuf) {
    Image image;
    image.width = gdk_pixbuf_get_width(pixbuf);
    image.height = gdk_pixbuf_get_height(pixbuf);
    const int channels = gdk_pixbuf_get_n_channels(pixbuf);
    const int stride = gdk_pixbuf_get_rowstride(pixbuf);
    const bool alpha = gdk_pixbuf_get_has_alpha(pixbuf);
    const guint8* pixels = gdk_pixbuf_read_pixels(pixbuf);
    image.rgba.reserve(static_cast<std::size_t>(image.width) * image.height * 4);
    for (int y = 0; y < image.height; ++y) {
        const guint8* p = pixels + static_cast<std::ptrdiff_t>(y) * stride;
        for (int x = 0; x < image.width; ++x, p += channels)
            image.rgba.insert(image.rgba.end(), {p[0], p[1], p[2], alpha ? p[3] : guint8{255}});
    }
    return image;
}

}  // namespace

Image decodeImage(std::string_view name) {
    const std::string path = rt::mapPath(name);
    const std::string bytes = readAll(path);
    const char* kind = loaderFor(bytes);
    if (!kind) fail(path, "not a GIF, JPEG, PNG, BMP or TIFF picture");

    GError* error = nullptr;
    std::unique_ptr<GdkPixbufLoader, LoaderUnref> loader(gdk_pixbuf_loader_new_with_type(kind, &error));
    if (!loader) fail(path, message(error, "no decoder for the picture's kind"));
    DecodedRows decoded;
    g_signal_connect(loader.get(), "area-updated", G_CALLBACK(&DecodedRows::update), &decoded);
    const auto* data = reinterpret_cast<const guchar*>(bytes.data());
    if (!gdk_pixbuf_loader_write(loader.get(), data, bytes.size(), &error)) {
        gdk_pixbuf_loader_close(loader.get(), nullptr);  // a loader must be closed, even a failed one
        fail(path, message(error, "the picture is damaged"));
    }
    // Closing reports a file that ends early.
    if (!gdk_pixbuf_loader_close(loader.get(), &error)) fail(path, message(error, "the picture is damaged"));

    GdkPixbuf* pixbuf = gdk_pixbuf_loader_get_pixbuf(loader.get());  // owned by the loader
    if (!pixbuf || !decoded.all(gdk_pixbuf_get_height(pixbuf))) fail(path, "the picture is damaged or incomplete");
    if (gdk_pixbuf_get_bits_per_sample(pixbuf) != 8 || gdk_pixbuf_get_n_channels(pixbuf) < 3)
        fail(path, "the picture's pixels are of an unexpected layout");
    return toRgba(pixbuf);
}

}  // namespace kits
