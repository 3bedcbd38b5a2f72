#include "kits/pdf/wmf.h"

namespace kits::pdf::wmf {

std::uint16_t readU16(std::span<const std::uint8_t> bytes, std::size_t at) {
    return static_cast<std::uint16_t>(bytes[at] | bytes[at + 1] << 8);
}

std::uint32_t readU32(std::span<const std::uint8_t> bytes, std::size_t at) {
    return readU16(bytes, at) | std::uint32_t(readU16(bytes, at + 2)) << 16;
}

std::optional<PlaceableHeader> readPlaceableHeader(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < kPlaceableHeaderSize || readU32(bytes, 0) != kPlaceableKey) return std::nullopt;
    PlaceableHeader header;
    header.left = static_cast<std::int16_t>(readU16(bytes, 6));
    header.top = static_cast<std::int16_t>(readU16(bytes, 8));
    header.right = static_cast<std::int16_t>(readU16(bytes, 10));
    header.bottom = static_cast<std::int16_t>(readU16(bytes, 12));
    header.unitsPerInch = readU16(bytes, 14);
    return header;
}

std::int16_t Record::i16(std::size_t index) const {
    if (2 * index + 1 >= params.size()) return 0;
    return static_cast<std::int16_t>(readU16(params, 2 * index));
}

RecordReader::RecordReader(std::span<const std::uint8_t> file) : file_(file) {
    constexpr std::size_t first = kPlaceableHeaderSize + kMetafileHeaderSize;
    if (!readPlaceableHeader(file) || file.size() < first) {
        pos_ = file.size();
        return;
    }
    objectCount_ = readU16(file, kPlaceableHeaderSize + 10);
    pos_ = first;
}

std::optional<Record> RecordReader::next() {
    if (file_.size() - pos_ < kRecordHeaderSize) return std::nullopt;
    const std::uint64_t bytes = std::uint64_t(readU32(file_, pos_)) * 2;
    const std::uint16_t function = readU16(file_, pos_ + 4);
    if (function == kEof || bytes < kRecordHeaderSize || bytes > file_.size() - pos_) return std::nullopt;
    Record record{pos_, function, file_.subspan(pos_ + kRecordHeaderSize, bytes - kRecordHeaderSize)};
    pos_ += bytes;
    return record;
}

}  // namespace kits::pdf::wmf
