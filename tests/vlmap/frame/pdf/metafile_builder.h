#pragma once
// Placeable Windows metafiles written record by record, for the tests of the
// page-file reader and the PDF creator.

#include <cstdint>
#include <string>
#include <vector>

namespace pdftest {

class MetafileBuilder {
public:
    // A page of width × height units at unitsPerInch (the placeable header's box).
    MetafileBuilder(int width, int height, int unitsPerInch = 1000);

    // A raw record: function and 16-bit parameter words.
    MetafileBuilder& record(std::uint16_t function, const std::vector<std::uint16_t>& words);
    // A record whose size field says `sizeWords`, whatever its words are.
    MetafileBuilder& recordWithSize(std::uint32_t sizeWords, std::uint16_t function,
                                    const std::vector<std::uint16_t>& words);
    MetafileBuilder& font(const std::string& face, int height, int weight = 400, bool italic = false);
    MetafileBuilder& select(int index);
    MetafileBuilder& textAlign(int align);
    MetafileBuilder& textColor(std::uint32_t color);
    // EXTTEXTOUT at (x, y) of Windows-1252 bytes, with every character's advance when given.
    MetafileBuilder& text(int x, int y, const std::string& windows1252, const std::vector<int>& advances = {},
                          int options = 0, std::vector<int> rect = {});
    // The UTF-8 text that stands for the next text record.
    MetafileBuilder& utf8(const std::string& text);
    MetafileBuilder& pen(int style, int width, std::uint32_t color);
    MetafileBuilder& brush(int style, std::uint32_t color);
    MetafileBuilder& line(int x0, int y0, int x1, int y1);
    MetafileBuilder& rectangle(int left, int top, int right, int bottom);
    // A 24-bit bitmap of w × h pixels of one colour, stretched over the rectangle.
    MetafileBuilder& bitmap(int x, int y, int width, int height, int pixelsW, int pixelsH, std::uint32_t rgb);

    // The file bytes, with the end record.
    std::vector<std::uint8_t> bytes() const;
    void write(const std::string& path) const;

private:
    static void put16(std::vector<std::uint8_t>& out, std::uint16_t v);
    static void put32(std::vector<std::uint8_t>& out, std::uint32_t v);

    int width_, height_, unitsPerInch_;
    std::vector<std::uint8_t> records_;
    int objects_ = 0;
};

// Windows-1252 text as bytes for the few non-ASCII characters tests use.
std::string windows1252(const std::string& utf8);

}  // namespace pdftest
