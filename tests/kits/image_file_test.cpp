#include <cstdlib>
#include <fstream>

#include <gdk-pixbuf/gdk-pixbuf.h>
#include <gtest/gtest.h>

#include "kits/image_file.h"
#include "support/temp_dir.h"

namespace {

using Bytes = std::string;
using Pixels = std::vector<std::uint8_t>;

void writeFile(const std::string& path, const Bytes& bytes) {
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

Bytes readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// 2 x 2, 24 bits, rows stored bottom-up and padded to 4 bytes, pixels as
// blue, green, red: top row red, green; bottom row blue, white.
const Bytes kBmp = Bytes("BM") + Bytes("\x46\0\0\0", 4) + Bytes(4, '\0') + Bytes("\x36\0\0\0", 4) +
                   Bytes("\x28\0\0\0\x02\0\0\0\x02\0\0\0\x01\0\x18\0", 16) + Bytes(4, '\0') +
                   Bytes("\x10\0\0\0\x13\x0B\0\0\x13\x0B\0\0", 12) + Bytes(8, '\0') +
                   Bytes("\xFF\0\0\xFF\xFF\xFF\0\0", 8) + Bytes("\0\0\xFF\0\xFF\0\0\0", 8);
const Pixels kBmpPixels{255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};

// 2 x 1 with a two-colour table (red, blue): LZW codes clear, 0, 1, end.
const Bytes kGif = Bytes("GIF89a\x02\0\x01\0\x80\0\0", 13) + Bytes("\xFF\0\0\0\0\xFF", 6) +
                   Bytes("\x2C\0\0\0\0\x02\0\x01\0\0", 10) + Bytes("\x02\x02\x44\x0A\0\x3B", 6);
const Pixels kGifPixels{255, 0, 0, 255, 0, 0, 255, 255};

// A 3 x 2 picture with transparency.
const Pixels kPixels{255, 0, 0, 255, 0, 255, 0, 128, 0, 0, 255, 0, 10, 20, 30, 255, 200, 100, 50, 255, 1, 2, 3, 255};

// Writes `rgba` (width x height) with gdk-pixbuf in `format`, without the
// alpha bytes unless `alpha`.
void writeWithPixbuf(const std::string& path, const char* format, int width, int height, const Pixels& rgba,
                     bool alpha) {
    GdkPixbuf* pixbuf = gdk_pixbuf_new(GDK_COLORSPACE_RGB, alpha, 8, width, height);
    ASSERT_NE(pixbuf, nullptr);
    const int stride = gdk_pixbuf_get_rowstride(pixbuf);
    const int channels = alpha ? 4 : 3;
    guint8* pixels = gdk_pixbuf_get_pixels(pixbuf);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            for (int c = 0; c < channels; ++c) pixels[y * stride + x * channels + c] = rgba[(y * width + x) * 4 + c];
    GError* error = nullptr;
    const bool saved = gdk_pixbuf_save(pixbuf, path.c_str(), format, &error, nullptr);
    g_object_unref(pixbuf);
    ASSERT_TRUE(saved) << (error ? error->message : format);
}

Pixels opaque(Pixels p) {
    for (std::size_t i = 3; i < p.size(); i += 4) p[i] = 255;
    return p;
}

TEST(DecodeImage, HandWrittenBmp) {
    vlmtest::TempDir dir;
    writeFile(dir.file("scan.bmp"), kBmp);
    const kits::Image image = kits::decodeImage(dir.file("scan.bmp"));
    EXPECT_EQ(image.width, 2);
    EXPECT_EQ(image.height, 2);
    EXPECT_EQ(image.rgba, kBmpPixels);
}

TEST(DecodeImage, HandWrittenGif) {
    vlmtest::TempDir dir;
    writeFile(dir.file("logo.gif"), kGif);
    const kits::Image image = kits::decodeImage(dir.file("logo.gif"));
    EXPECT_EQ(image.width, 2);
    EXPECT_EQ(image.height, 1);
    EXPECT_EQ(image.rgba, kGifPixels);
}

TEST(DecodeImage, PngKeepsTransparency) {
    vlmtest::TempDir dir;
    writeWithPixbuf(dir.file("a.png"), "png", 3, 2, kPixels, true);
    const kits::Image image = kits::decodeImage(dir.file("a.png"));
    EXPECT_EQ(image.width, 3);
    EXPECT_EQ(image.height, 2);
    EXPECT_EQ(image.rgba, kPixels);
}

TEST(DecodeImage, TiffWithoutTransparencyIsOpaque) {
    vlmtest::TempDir dir;
    writeWithPixbuf(dir.file("a.tif"), "tiff", 3, 2, kPixels, false);
    const kits::Image image = kits::decodeImage(dir.file("a.tif"));
    EXPECT_EQ(image.width, 3);
    EXPECT_EQ(image.height, 2);
    EXPECT_EQ(image.rgba, opaque(kPixels));
}

TEST(DecodeImage, JpegIsCloseToWhatWasWritten) {
    vlmtest::TempDir dir;
    Pixels brown;
    for (int i = 0; i < 16 * 8; ++i) brown.insert(brown.end(), {200, 100, 50, 255});
    writeWithPixbuf(dir.file("a.jpg"), "jpeg", 16, 8, brown, false);
    const kits::Image image = kits::decodeImage(dir.file("a.jpg"));
    EXPECT_EQ(image.width, 16);
    EXPECT_EQ(image.height, 8);
    ASSERT_EQ(image.rgba.size(), brown.size());
    for (std::size_t i = 0; i < brown.size(); ++i) EXPECT_NEAR(image.rgba[i], brown[i], 6) << i;  // lossy
}

TEST(DecodeImage, TheContentDecidesNotTheExtension) {
    vlmtest::TempDir dir;
    writeFile(dir.file("really-a-gif.jpg"), kGif);
    EXPECT_EQ(kits::decodeImage(dir.file("really-a-gif.jpg")).rgba, kGifPixels);
}

TEST(DecodeImage, TakesNamesAsTheModuleWritesThem) {
    vlmtest::TempDir dir;
    writeFile(dir.file("scan.bmp"), kBmp);
    EXPECT_EQ(kits::decodeImage(dir.path().string() + "\\scan.bmp").rgba, kBmpPixels);
}

struct BrokenCase {
    const char* what;
    const char* name;
    Bytes bytes;
};

class BrokenFiles : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenFiles, AreAClearErrorNamingTheFile) {
    vlmtest::TempDir dir;
    const std::string path = dir.file(GetParam().name);
    writeFile(path, GetParam().bytes);
    try {
        kits::decodeImage(path);
        ADD_FAILURE() << GetParam().what << " decoded";
    } catch (const kits::ImageError& e) {
        EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, BrokenFiles,
    ::testing::Values(BrokenCase{"empty file", "empty.png", ""},
                      BrokenCase{"text named as a picture", "note.png", "just some text"},
                      BrokenCase{"another kind of picture", "icon.xpm", "/* XPM */\nstatic char *x[] = {};"},
                      BrokenCase{"PNG signature then garbage", "bad.png",
                                 Bytes("\x89PNG\r\n\x1A\n", 8) + Bytes(64, 'x')},
                      BrokenCase{"BMP without its pixels", "cut.bmp", kBmp.substr(0, 60)},
                      BrokenCase{"BMP header alone", "head.bmp", kBmp.substr(0, 20)},
                      // its loader would make room for the claimed gigabytes first
                      BrokenCase{"BMP info header claiming more than the file", "claim.bmp",
                                 kBmp.substr(0, 14) + Bytes("\x00\xff\xff\xff", 4) + kBmp.substr(18)},
                      BrokenCase{"BMP pixels claimed past the file's end", "offset.bmp",
                                 kBmp.substr(0, 10) + Bytes("\x36\x00\x00\xd7", 4) + kBmp.substr(14)},
                      BrokenCase{"GIF without an image", "cut.gif", kGif.substr(0, 19)},
                      BrokenCase{"GIF with its data cut", "data.gif", kGif.substr(0, 32)},
                      BrokenCase{"JPEG start marker alone", "cut.jpg", Bytes("\xFF\xD8\xFF\xE0", 4)},
                      BrokenCase{"TIFF header alone", "cut.tif", Bytes("II*\0\x08\0\0\0", 8)}));

TEST(BrokenFiles, TruncatedPngWrittenByTheLibrary) {
    vlmtest::TempDir dir;
    writeWithPixbuf(dir.file("whole.png"), "png", 3, 2, kPixels, true);
    const Bytes whole = readFile(dir.file("whole.png"));
    writeFile(dir.file("half.png"), whole.substr(0, whole.size() / 2));
    EXPECT_THROW(kits::decodeImage(dir.file("half.png")), kits::ImageError);
}

TEST(BrokenFiles, AMissingFileIsAClearError) {
    vlmtest::TempDir dir;
    try {
        kits::decodeImage(dir.file("gone.jpg"));
        FAIL();
    } catch (const kits::ImageError& e) {
        EXPECT_NE(std::string(e.what()).find(dir.file("gone.jpg")), std::string::npos) << e.what();
    }
}

// The refusal of decodeImage as text; empty when the picture was decoded.
std::string refusal(const std::string& path, const kits::ImageLimits& limits) {
    try {
        kits::decodeImage(path, limits);
        return {};
    } catch (const kits::ImageError& e) {
        return e.what();
    }
}

// Each kind stops at the pixel limit: one pixel too many is refused, the
// limit itself passes.
TEST(ImageLimits, APictureWithMorePixelsThanAllowedIsRefused) {
    vlmtest::TempDir dir;
    Pixels grey(300 * 200 * 4, 128);
    struct Case {
        const char* file;
        int pixels;
    };
    for (const char* format : {"png", "jpeg", "bmp", "tiff"}) {
        writeWithPixbuf(dir.file(std::string("big.") + format), format, 300, 200, grey, false);
    }
    writeFile(dir.file("big.gif"), kGif);
    const Case cases[] = {{"big.png", 60000}, {"big.jpeg", 60000}, {"big.bmp", 60000}, {"big.tiff", 60000},
                          {"big.gif", 2}};
    for (const Case& c : cases) {
        const std::string path = dir.file(c.file);
        const std::string refused = refusal(path, {.maxPixels = static_cast<std::uint64_t>(c.pixels) - 1});
        EXPECT_NE(refused.find(path), std::string::npos) << refused;
        EXPECT_NE(refused.find("more than the " + std::to_string(c.pixels - 1) + " pixels a picture may have"),
                  std::string::npos)
            << refused;
        EXPECT_EQ(refusal(path, {.maxPixels = static_cast<std::uint64_t>(c.pixels)}), "") << c.file;
    }
    EXPECT_NE(refusal(dir.file("big.png"), {.maxPixels = 1000}).find("300 x 200 pixels"), std::string::npos);
}

// CRC-32 of PNG chunks.
std::uint32_t crc32(const Bytes& bytes) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char b : bytes) {
        crc ^= b;
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return crc ^ 0xFFFFFFFFu;
}

Bytes bigEndian(std::uint32_t v) {
    return {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
}

// A file of a few hundred bytes whose header claims 100,000 x 100,000 pixels
// is refused at its header, before forty gigabytes are asked for.
TEST(ImageLimits, AHeaderClaimingAHugePictureIsRefusedBeforeDecoding) {
    vlmtest::TempDir dir;
    writeWithPixbuf(dir.file("small.png"), "png", 3, 2, kPixels, true);
    Bytes png = readFile(dir.file("small.png"));
    // The IHDR chunk follows the 8-byte signature: length, type, width, height, ...
    Bytes ihdr = png.substr(12, 17);
    ihdr.replace(4, 8, bigEndian(100000) + bigEndian(100000));
    png.replace(12, 17, ihdr);
    png.replace(29, 4, bigEndian(crc32(ihdr)));
    writeFile(dir.file("huge.png"), png);
    const std::string refused = refusal(dir.file("huge.png"), {});
    EXPECT_NE(refused.find("100000 x 100000 pixels"), std::string::npos) << refused;
}

// An 83-byte BMP whose header claims 20,000 x 20,000 pixels: its loader
// would make room for them (over a gigabyte) before telling the size, so the
// header's own numbers are checked first.
TEST(ImageLimits, ABmpClaimingAHugePictureIsRefusedAtItsHeader) {
    vlmtest::TempDir dir;
    auto le = [](std::uint32_t v, int bytes) {
        Bytes out;
        for (int i = 0; i < bytes; ++i) out += char(v >> (8 * i));
        return out;
    };
    Bytes bmp = "BM" + le(83, 4) + le(0, 4) + le(54, 4) + le(40, 4) + le(20000, 4) + le(20000, 4) + le(1, 2) +
                le(24, 2) + le(0, 4) + le(0, 4) + le(2835, 4) + le(2835, 4) + le(0, 4) + le(0, 4);
    bmp += Bytes(83 - bmp.size(), '\x7f');
    ASSERT_EQ(bmp.size(), 83u);
    writeFile(dir.file("huge.bmp"), bmp);
    const std::string refused = refusal(dir.file("huge.bmp"), {});
    EXPECT_NE(refused.find("20000 x 20000 pixels"), std::string::npos) << refused;
}

TEST(ImageLimits, AFileLargerThanAllowedIsRefusedUnread) {
    vlmtest::TempDir dir;
    writeFile(dir.file("scan.bmp"), kBmp);
    const std::string refused = refusal(dir.file("scan.bmp"), {.maxFileBytes = kBmp.size() - 1});
    EXPECT_NE(refused.find("the file is 70 bytes, larger than the 69 bytes a picture may have"), std::string::npos)
        << refused;
    EXPECT_EQ(refusal(dir.file("scan.bmp"), {.maxFileBytes = kBmp.size()}), "");
}

}  // namespace
