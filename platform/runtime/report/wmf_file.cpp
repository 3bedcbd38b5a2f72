#include "runtime/report/wmf_file.h"

#include <algorithm>
#include <string>

#include "runtime/report/style.h"

namespace rt::wmf {

namespace {

[[noreturn]] void malformed(const char* what) { throw ReportError(std::string("page file: ") + what); }

// The metafile header is at least nine words long.
constexpr std::size_t kMetafileHeaderWords = kHeaderWords;

}  // namespace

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
    if (2 * index + 1 >= params.size()) {
        if (walk == Walk::Strict) malformed("a record runs past its end");
        return 0;
    }
    return static_cast<std::int16_t>(readU16(params, 2 * index));
}

std::span<const std::uint8_t> Record::bytes(std::size_t at, std::size_t count) const {
    if (at > params.size() || count > params.size() - at) {
        if (walk == Walk::Strict) malformed("a record runs past its end");
        return at < params.size() ? params.subspan(at) : std::span<const std::uint8_t>{};
    }
    return params.subspan(at, count);
}

RecordReader::RecordReader(std::span<const std::uint8_t> file, Walk walk) : file_(file), walk_(walk) {
    constexpr std::size_t headers = kPlaceableHeaderSize + 2 * kMetafileHeaderWords;
    if (file.size() >= headers) header_ = readPlaceableHeader(file);
    if (!header_) {
        if (walk_ == Walk::Strict) malformed("not a placeable metafile");
        pos_ = file.size();
        return;
    }
    objectCount_ = readU16(file, kPlaceableHeaderSize + 10);
    const std::size_t headerWords = readU16(file, kPlaceableHeaderSize + 2);
    pos_ = kPlaceableHeaderSize + 2 * std::max(headerWords, kMetafileHeaderWords);
}

std::optional<Record> RecordReader::next() {
    if (pos_ > file_.size() || file_.size() - pos_ < kRecordHeaderSize) {
        if (walk_ == Walk::Strict) malformed("the file ends before its end record");
        return std::nullopt;
    }
    const std::uint64_t bytes = std::uint64_t(readU32(file_, pos_)) * 2;
    const std::uint16_t function = readU16(file_, pos_ + 4);
    if (function == kEof) return std::nullopt;
    if (bytes < kRecordHeaderSize || bytes > file_.size() - pos_) {
        if (walk_ == Walk::Strict) malformed("a record's size is wrong");
        return std::nullopt;
    }
    Record record{pos_, function, file_.subspan(pos_ + kRecordHeaderSize, bytes - kRecordHeaderSize), walk_};
    pos_ += bytes;
    return record;
}

Pen penOf(const Record& r) { return Pen{r.u16(0) & 0xFF, r.i16(1), r.u32AtWord(3)}; }

Brush brushOf(const Record& r) { return Brush{r.u16(0), r.u32AtWord(1)}; }

// LOGFONT: height, width, escapement, orientation, weight (words 0-4), then
// the italic, underline and strike-out bytes, four more, and the face name.
Font fontOf(const Record& r) {
    Font font;
    font.height = r.i16(0);
    font.escapement = r.i16(2);
    font.weight = r.i16(4);
    const auto flags = r.bytes(10, 8);
    if (flags.size() == 8) {
        font.italic = flags[0] != 0;
        font.underline = flags[1] != 0;
        font.strikeOut = flags[2] != 0;
        const auto name = r.params.subspan(18, std::min<std::size_t>(32, r.params.size() - 18));
        font.face.assign(name.begin(), std::find(name.begin(), name.end(), 0));
    }
    return font;
}

std::optional<std::span<const std::uint8_t>> utf8Comment(const Record& r) {
    if (r.function != kEscape || r.u16(0) != kMfComment) return std::nullopt;
    const std::size_t size = r.u16(1);
    const auto data = r.bytes(4, size);
    if (data.size() != size || size < sizeof kUtf8Tag || !std::equal(kUtf8Tag, kUtf8Tag + sizeof kUtf8Tag, data.begin()))
        return std::nullopt;
    return data.subspan(sizeof kUtf8Tag);
}

}  // namespace rt::wmf
