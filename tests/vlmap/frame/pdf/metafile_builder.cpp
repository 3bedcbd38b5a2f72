#include "metafile_builder.h"

#include <fstream>
#include <stdexcept>

#include "runtime/windows1252.h"

namespace pdftest {

MetafileBuilder::MetafileBuilder(int width, int height, int unitsPerInch)
    : width_(width), height_(height), unitsPerInch_(unitsPerInch) {
    record(0x0103, {8});                                                        // SETMAPMODE anisotropic
    record(0x020B, {0, 0});                                                     // SETWINDOWORG
    record(0x020C, {static_cast<std::uint16_t>(height), static_cast<std::uint16_t>(width)});  // SETWINDOWEXT
    record(0x0102, {1});                                                        // SETBKMODE transparent
    textAlign(24);                                                              // baseline, left
}

void MetafileBuilder::put16(std::vector<std::uint8_t>& out, std::uint16_t v) {
    out.push_back(v & 0xFF);
    out.push_back(v >> 8);
}

void MetafileBuilder::put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

MetafileBuilder& MetafileBuilder::record(std::uint16_t function, const std::vector<std::uint16_t>& words) {
    return recordWithSize(static_cast<std::uint32_t>(3 + words.size()), function, words);
}

MetafileBuilder& MetafileBuilder::recordWithSize(std::uint32_t sizeWords, std::uint16_t function,
                                                 const std::vector<std::uint16_t>& words) {
    put32(records_, sizeWords);
    put16(records_, function);
    for (const auto w : words) put16(records_, w);
    return *this;
}

namespace {

std::vector<std::uint16_t> wordsOf(const std::string& bytes) {
    std::vector<std::uint16_t> words;
    for (std::size_t i = 0; i < bytes.size(); i += 2)
        words.push_back(static_cast<std::uint8_t>(bytes[i]) |
                        (i + 1 < bytes.size() ? static_cast<std::uint8_t>(bytes[i + 1]) << 8 : 0));
    return words;
}

std::uint16_t lo(std::uint32_t v) { return v & 0xFFFF; }
std::uint16_t hi(std::uint32_t v) { return v >> 16; }

}  // namespace

MetafileBuilder& MetafileBuilder::font(const std::string& face, int height, int weight, bool italic) {
    std::string rest(8, '\0');
    rest[0] = italic ? 1 : 0;
    std::string name = face;
    name.resize(32, '\0');
    std::vector<std::uint16_t> words{static_cast<std::uint16_t>(height), 0, 0, 0, static_cast<std::uint16_t>(weight)};
    for (const auto w : wordsOf(rest + name)) words.push_back(w);
    ++objects_;
    return record(0x02FB, words);
}

MetafileBuilder& MetafileBuilder::select(int index) { return record(0x012D, {static_cast<std::uint16_t>(index)}); }
MetafileBuilder& MetafileBuilder::textAlign(int align) { return record(0x012E, {static_cast<std::uint16_t>(align)}); }
MetafileBuilder& MetafileBuilder::textColor(std::uint32_t c) { return record(0x0209, {lo(c), hi(c)}); }

MetafileBuilder& MetafileBuilder::text(int x, int y, const std::string& bytes, const std::vector<int>& advances,
                                       int options, std::vector<int> rect) {
    std::vector<std::uint16_t> words{static_cast<std::uint16_t>(y), static_cast<std::uint16_t>(x),
                                     static_cast<std::uint16_t>(bytes.size()), static_cast<std::uint16_t>(options)};
    for (const int r : rect) words.push_back(static_cast<std::uint16_t>(r));
    for (const auto w : wordsOf(bytes)) words.push_back(w);
    for (const int a : advances) words.push_back(static_cast<std::uint16_t>(a));
    return record(0x0A32, words);
}

MetafileBuilder& MetafileBuilder::utf8(const std::string& text) {
    const std::string data = "VLMU" + text;
    std::vector<std::uint16_t> words{15, static_cast<std::uint16_t>(data.size())};
    for (const auto w : wordsOf(data)) words.push_back(w);
    return record(0x0626, words);
}

MetafileBuilder& MetafileBuilder::pen(int style, int width, std::uint32_t c) {
    ++objects_;
    return record(0x02FA, {static_cast<std::uint16_t>(style), static_cast<std::uint16_t>(width), 0, lo(c), hi(c)});
}

MetafileBuilder& MetafileBuilder::brush(int style, std::uint32_t c) {
    ++objects_;
    return record(0x02FC, {static_cast<std::uint16_t>(style), lo(c), hi(c), 0});
}

MetafileBuilder& MetafileBuilder::line(int x0, int y0, int x1, int y1) {
    record(0x0214, {static_cast<std::uint16_t>(y0), static_cast<std::uint16_t>(x0)});
    return record(0x0213, {static_cast<std::uint16_t>(y1), static_cast<std::uint16_t>(x1)});
}

MetafileBuilder& MetafileBuilder::rectangle(int left, int top, int right, int bottom) {
    return record(0x041B, {static_cast<std::uint16_t>(bottom), static_cast<std::uint16_t>(right),
                           static_cast<std::uint16_t>(top), static_cast<std::uint16_t>(left)});
}

MetafileBuilder& MetafileBuilder::bitmap(int x, int y, int width, int height, int pixelsW, int pixelsH,
                                         std::uint32_t rgb) {
    std::vector<std::uint8_t> dib;
    put32(dib, 40);
    put32(dib, static_cast<std::uint32_t>(pixelsW));
    put32(dib, static_cast<std::uint32_t>(pixelsH));
    put16(dib, 1);
    put16(dib, 24);
    for (int i = 0; i < 6; ++i) put32(dib, 0);
    const int stride = (pixelsW * 3 + 3) / 4 * 4;
    for (int row = 0; row < pixelsH; ++row)
        for (int b = 0; b < stride; ++b)
            dib.push_back(b < pixelsW * 3 ? static_cast<std::uint8_t>(rgb >> (8 * (b % 3))) : 0);
    std::vector<std::uint16_t> words{lo(0x00CC0020), hi(0x00CC0020), 0,
                                     static_cast<std::uint16_t>(pixelsH), static_cast<std::uint16_t>(pixelsW), 0, 0,
                                     static_cast<std::uint16_t>(height), static_cast<std::uint16_t>(width),
                                     static_cast<std::uint16_t>(y), static_cast<std::uint16_t>(x)};
    for (const auto w : wordsOf(std::string(dib.begin(), dib.end()))) words.push_back(w);
    return record(0x0F43, words);
}

std::vector<std::uint8_t> MetafileBuilder::bytes() const {
    std::vector<std::uint8_t> out;
    put32(out, 0x9AC6CDD7);
    put16(out, 0);
    for (const int v : {0, 0, width_, height_}) put16(out, static_cast<std::uint16_t>(v));
    put16(out, static_cast<std::uint16_t>(unitsPerInch_));
    put32(out, 0);
    std::uint16_t checksum = 0;
    for (std::size_t i = 0; i < 20; i += 2) checksum ^= static_cast<std::uint16_t>(out[i] | out[i + 1] << 8);
    put16(out, checksum);
    const std::uint32_t totalWords = static_cast<std::uint32_t>(9 + records_.size() / 2 + 3);
    for (const std::uint16_t w : {1, 9, 0x0300}) put16(out, w);
    put32(out, totalWords);
    put16(out, static_cast<std::uint16_t>(objects_));
    put32(out, 0);
    put16(out, 0);
    out.insert(out.end(), records_.begin(), records_.end());
    put32(out, 3);
    put16(out, 0);
    return out;
}

void MetafileBuilder::write(const std::string& path) const {
    const auto b = bytes();
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
    if (!out) throw std::runtime_error("cannot write " + path);
}

std::string windows1252(const std::string& utf8) {
    bool exact = true;
    return rt::toWindows1252(utf8, exact);
}

}  // namespace pdftest
