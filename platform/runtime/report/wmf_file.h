#pragma once
// Reading placeable Windows metafiles: the header, a walk over the records,
// and the pens, brushes and fonts the records make. Page files are read with
// it (strictly) and so are the pictures the PDF kit draws (leniently).
//
// A placeable metafile is a 22-byte placeable header (key 9AC6CDD7, the
// picture's bounding box in metafile units and the units per inch), the
// metafile header (its size in words is its second word) and records. Each
// record is its size in 16-bit words (32 bits), its function (16 bits) and
// its parameters; function 0 ends the records. Every length read from the
// file is checked against the bytes there are.
//
// What a fault does depends on the walk: a strict walk throws ReportError
// naming it; a lenient walk ends at a record that does not fit the file and
// reads a record's missing parameters as zeros.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "runtime/report/wmf_records.h"

namespace rt::wmf {

inline constexpr std::size_t kPlaceableHeaderSize = kPlaceableBytes;
inline constexpr std::size_t kRecordHeaderSize = 6;

std::uint16_t readU16(std::span<const std::uint8_t> bytes, std::size_t at);
std::uint32_t readU32(std::span<const std::uint8_t> bytes, std::size_t at);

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

enum class Walk : std::uint8_t { Strict, Lenient };

// One record: where it starts in the file, its function and its parameters
// (the bytes after the record header, as many as its size says).
struct Record {
    std::size_t offset = 0;
    std::uint16_t function = 0;
    std::span<const std::uint8_t> params;
    Walk walk = Walk::Lenient;

    // Parameter words and double words by index. Past the end: 0 in a
    // lenient walk, ReportError in a strict one.
    std::int16_t i16(std::size_t index) const;
    std::uint16_t u16(std::size_t index) const { return static_cast<std::uint16_t>(i16(index)); }
    std::uint32_t u32AtWord(std::size_t index) const { return u16(index) | std::uint32_t(u16(index + 1)) << 16; }
    std::size_t words() const { return params.size() / 2; }
    // `count` parameter bytes from byte `at`. Past the end: those there are
    // in a lenient walk, ReportError in a strict one.
    std::span<const std::uint8_t> bytes(std::size_t at, std::size_t count) const;
};

// Walks the records of a placeable metafile in file order. A strict walk
// throws for bytes that are not a placeable metafile.
class RecordReader {
public:
    explicit RecordReader(std::span<const std::uint8_t> file, Walk walk = Walk::Lenient);
    // The next record; nothing at the end record. A lenient walk also ends
    // at the end of the bytes or at a record whose size does not fit the
    // file; a strict walk throws there.
    std::optional<Record> next();
    // The placeable header (nothing in a lenient walk of other bytes).
    const std::optional<PlaceableHeader>& header() const { return header_; }
    // Objects the metafile header asks room for (0 when it has none).
    std::uint16_t objectCount() const { return objectCount_; }

private:
    std::span<const std::uint8_t> file_;
    Walk walk_;
    std::optional<PlaceableHeader> header_;
    std::size_t pos_ = 0;
    std::uint16_t objectCount_ = 0;
};

// Pens and brushes as their records make them. Until a file selects its
// own, drawing uses a black solid pen of the thinnest width and a white
// solid brush.
struct Pen {
    int style = kPsSolid;  // 0 solid, 1 dash, 2 dot, 3 dash dot, 4 dash dot dot, 5 none
    int width = 0;         // in logical units
    std::uint32_t colour = 0;
    bool null() const { return style == kPsNull; }
};
struct Brush {
    int style = kBsSolid;  // 0 solid; anything else fills nothing
    std::uint32_t colour = 0xFFFFFF;
    bool null() const { return style != kBsSolid; }
};
struct Font {
    int height = 0;      // negative: the em; positive: the cell
    int escapement = 0;  // tenths of a degree, counter-clockwise
    int weight = 400;
    bool italic = false, underline = false, strikeOut = false;
    std::string face = "Arial";  // a record too short to name one
};
Pen penOf(const Record& createPen);
Brush brushOf(const Record& createBrush);
Font fontOf(const Record& createFont);

// The text of an ESCAPE record that carries the next text record's text in
// UTF-8 (comment, "VLMU" and the text), or nothing for any other record.
std::optional<std::span<const std::uint8_t>> utf8Comment(const Record& escape);

// The object table: records make objects in the lowest free slot, select
// and delete them by slot.
template <class Object>
class ObjectTable {
public:
    explicit ObjectTable(std::size_t slots = 0) : slots_(slots) {}
    void add(Object object) {
        for (auto& slot : slots_)
            if (!slot) {
                slot = std::move(object);
                return;
            }
        slots_.push_back(std::move(object));
    }
    void remove(std::size_t slot) {
        if (slot < slots_.size()) slots_[slot].reset();
    }
    // Is the slot in the table (made once, maybe deleted since)?
    bool has(std::size_t slot) const { return slot < slots_.size(); }
    // The object in the slot, or null.
    const Object* find(std::size_t slot) const { return has(slot) && slots_[slot] ? &*slots_[slot] : nullptr; }

private:
    std::vector<std::optional<Object>> slots_;
};

}  // namespace rt::wmf
