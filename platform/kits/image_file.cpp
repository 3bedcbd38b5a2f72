// Decoding with gdk-pixbuf, through a loader fixed to the kind the file's
// first bytes name.

#include "kits/image_file.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <memory>
#include <string>
#include <utility>

#include <fcntl.h>
#include <gdk-pixbuf/gdk-pixbuf.h>
#include <sys/stat.h>
#include <unistd.h>

#include "runtime/file_descriptor.h"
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

// "64 MB", "1.5 KB": a size as the refusals name it.
std::string sizeText(std::uint64_t bytes) {
    const char* units[] = {"bytes", "KB", "MB", "GB"};
    double size = static_cast<double>(bytes);
    int unit = 0;
    while (size >= 1024 && unit < 3) {
        size /= 1024;
        ++unit;
    }
    char text[32];
    std::snprintf(text, sizeof text, unit == 0 || size >= 10 ? "%.0f %s" : "%.1f %s", size, units[unit]);
    return text;
}

// The whole file, refused unread when it is larger than `limit` bytes or not
// a plain file: a FIFO or a device is never opened, so it cannot hold the run.
std::string readAll(const std::string& path, std::uint64_t limit) {
    struct stat st;
    if (::stat(path.c_str(), &st) != 0) fail(path, "the file cannot be opened");
    if (!S_ISREG(st.st_mode)) fail(path, "it is not a plain file");
    // Opened without waiting, in case it was swapped for a FIFO meanwhile.
    rt::Fd fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (fd.get() < 0 || ::fstat(fd.get(), &st) != 0) fail(path, "the file cannot be opened");
    if (!S_ISREG(st.st_mode)) fail(path, "it is not a plain file");
    const auto size = static_cast<std::uint64_t>(st.st_size);
    if (size > limit)
        fail(path, "the file is " + sizeText(size) + ", larger than the " + sizeText(limit) + " a picture may have");
    std::string bytes(static_cast<std::size_t>(size), '\0');
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t got = ::read(fd.get(), bytes.data() + done, bytes.size() - done);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) fail(path, "the file cannot be read");
        done += static_cast<std::size_t>(got);
    }
    return bytes;
}

// Stops a loader whose picture has more pixels than allowed before it makes
// room for them: a loader asked for a size of 0 x 0 decodes nothing.
struct PixelLimit {
    std::uint64_t allowed;
    int width = 0, height = 0;
    bool exceeded = false;

    static void check(GdkPixbufLoader* loader, int width, int height, gpointer self) {
        auto& limit = *static_cast<PixelLimit*>(self);
        limit.width = width;
        limit.height = height;
        if (width > 0 && height > 0 &&
            static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height) <= limit.allowed)
            return;
        limit.exceeded = true;
        gdk_pixbuf_loader_set_size(loader, 0, 0);
    }
    // Throws the refusal (freeing the loader's own error) when the picture was too large.
    void failIfExceeded(const std::string& path, GError* error) const {
        if (!exceeded) return;
        if (error) g_error_free(error);
        refuse(path, std::uint64_t(width), std::uint64_t(height));
    }
    void refuse(const std::string& path, std::uint64_t w, std::uint64_t h) const {
        fail(path, "the picture is " + std::to_string(w) + " x " + std::to_string(h) + " pixels, more than the " +
                       std::to_string(allowed) + " pixels a picture may have");
    }
};

std::uint64_t littleEndian(const std::string& bytes, std::size_t at, int width) {
    std::uint64_t value = 0;
    for (int i = width - 1; i >= 0; --i) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

std::uint64_t bigEndian(const std::string& bytes, std::size_t at, int width) {
    std::uint64_t value = 0;
    for (int i = 0; i < width; ++i) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

// The width and height a BMP, PNG or GIF header declares (0 x 0 when the
// header is too short to say): some loaders make room for that many pixels
// before they tell the size, so it is checked before any decoding.
std::pair<std::uint64_t, std::uint64_t> declaredSize(const std::string& bytes, std::string_view kind) {
    if (kind == "bmp" && bytes.size() >= 26) {
        if (littleEndian(bytes, 14, 4) == 12) return {littleEndian(bytes, 18, 2), littleEndian(bytes, 20, 2)};
        // Signed: a negative height is a picture stored top row first.
        auto magnitude = [](std::uint64_t v) { return v & 0x80000000u ? 0x100000000u - v : v; };
        return {magnitude(littleEndian(bytes, 18, 4)), magnitude(littleEndian(bytes, 22, 4))};
    }
    if (kind == "png" && bytes.size() >= 24) return {bigEndian(bytes, 16, 4), bigEndian(bytes, 20, 4)};
    if (kind == "gif" && bytes.size() >= 10) return {littleEndian(bytes, 6, 2), littleEndian(bytes, 8, 2)};
    return {0, 0};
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

Image decodeImage(std::string_view name, const ImageLimits& limits) {
    const std::string path = rt::mapPath(name);
    const std::string bytes = readAll(path, limits.maxFileBytes);
    const char* kind = loaderFor(bytes);
    if (!kind) fail(path, "not a GIF, JPEG, PNG, BMP or TIFF picture");
    // The BMP loader makes room for the info header and for the bytes up to
    // the pixels that the file claims before it reads them: a claim past the
    // file's end (up to 4 GB) is damage.
    if (std::string_view(kind) == "bmp" && bytes.size() >= 18 &&
        (littleEndian(bytes, 10, 4) > bytes.size() || littleEndian(bytes, 14, 4) > bytes.size() - 14))
        fail(path, "the picture is damaged");
    PixelLimit pixels{limits.maxPixels};
    const auto [declaredWidth, declaredHeight] = declaredSize(bytes, kind);
    if (declaredWidth * declaredHeight > limits.maxPixels) pixels.refuse(path, declaredWidth, declaredHeight);

    GError* error = nullptr;
    std::unique_ptr<GdkPixbufLoader, LoaderUnref> loader(gdk_pixbuf_loader_new_with_type(kind, &error));
    if (!loader) fail(path, message(error, "no decoder for the picture's kind"));
    DecodedRows decoded;
    g_signal_connect(loader.get(), "area-updated", G_CALLBACK(&DecodedRows::update), &decoded);
    g_signal_connect(loader.get(), "size-prepared", G_CALLBACK(&PixelLimit::check), &pixels);
    const auto* data = reinterpret_cast<const guchar*>(bytes.data());
    if (!gdk_pixbuf_loader_write(loader.get(), data, bytes.size(), &error)) {
        gdk_pixbuf_loader_close(loader.get(), nullptr);  // a loader must be closed, even a failed one
        pixels.failIfExceeded(path, error);
        fail(path, message(error, "the picture is damaged"));
    }
    // Closing reports a file that ends early (and is where some loaders decode).
    const bool closed = gdk_pixbuf_loader_close(loader.get(), &error);
    pixels.failIfExceeded(path, error);
    if (!closed) fail(path, message(error, "the picture is damaged"));

    GdkPixbuf* pixbuf = gdk_pixbuf_loader_get_pixbuf(loader.get());  // owned by the loader
    if (!pixbuf || !decoded.all(gdk_pixbuf_get_height(pixbuf))) fail(path, "the picture is damaged or incomplete");
    if (gdk_pixbuf_get_bits_per_sample(pixbuf) != 8 || gdk_pixbuf_get_n_channels(pixbuf) < 3)
        fail(path, "the picture's pixels are of an unexpected layout");
    return toRgba(pixbuf);
}

}  // namespace kits
