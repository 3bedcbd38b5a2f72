#pragma once
// Placeable Windows metafiles: the header and a walk over the records.
//
// A placeable metafile is a 22-byte placeable header (key 9AC6CDD7, the
// picture's bounding box in metafile units and the units per inch), an
// 18-byte metafile header and records. Each record is its size in 16-bit
// words (32 bits), its function (16 bits) and its parameters; function 0
// ends the records. Every length read from the file is checked against the
// bytes there are: a record that claims more bytes than the file holds, or
// fewer than its own header, ends the walk.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "runtime/report/wmf_records.h"

namespace kits::pdf::wmf {

using rt::wmf::kPlaceableKey;
inline constexpr std::size_t kPlaceableHeaderSize = rt::wmf::kPlaceableBytes;
inline constexpr std::size_t kMetafileHeaderSize = 18;
inline constexpr std::size_t kRecordHeaderSize = 6;

struct PlaceableHeader {
    std::int16_t left = 0;
    std::int16_t top = 0;
    std::int16_t right = 0;
    std::int16_t bottom = 0;
    std::uint16_t unitsPerInch = 0;

    // The picture's size in points (0 when the units per inch are 0).
    double widthPoints() const { return unitsPerInch ? (right - left) * 72.0 / unitsPerInch : 0.0; }
    double heightPoints() const { return unitsPerInch ? (bottom - top) * 72.0 / unitsPerInch : 0.0; }
};

// The placeable header, or nothing when the bytes do not start with one.
std::optional<PlaceableHeader> readPlaceableHeader(std::span<const std::uint8_t> bytes);

// Function codes: the runtime's, shared with the page-file writer.
using rt::wmf::Function;
using enum rt::wmf::Function;

// One record: where it starts in the file, its function and its parameters
// (the bytes after the 6-byte record header, as many as its size says).
struct Record {
    std::size_t offset = 0;
    std::uint16_t function = 0;
    std::span<const std::uint8_t> params;

    // Parameter words and double words by index; 0 past the end, so a short
    // record reads as zeros rather than beyond its bytes.
    std::int16_t i16(std::size_t index) const;
    std::uint16_t u16(std::size_t index) const { return static_cast<std::uint16_t>(i16(index)); }
    std::uint32_t u32AtWord(std::size_t index) const { return u16(index) | std::uint32_t(u16(index + 1)) << 16; }
    std::size_t words() const { return params.size() / 2; }
};

// Walks the records of a placeable metafile in file order.
class RecordReader {
public:
    explicit RecordReader(std::span<const std::uint8_t> file);
    // The next record; nothing at function 0, at the end of the bytes, or at
    // a record whose size does not fit the file.
    std::optional<Record> next();
    // Objects the metafile header asks room for (0 when it has none).
    std::uint16_t objectCount() const { return objectCount_; }

private:
    std::span<const std::uint8_t> file_;
    std::size_t pos_ = 0;
    std::uint16_t objectCount_ = 0;
};

std::uint16_t readU16(std::span<const std::uint8_t> bytes, std::size_t at);
std::uint32_t readU32(std::span<const std::uint8_t> bytes, std::size_t at);

}  // namespace kits::pdf::wmf
