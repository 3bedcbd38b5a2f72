// Reading a page file back (see page_file.h): the records the writer uses;
// others are passed over.

#include <fstream>
#include <iterator>
#include <optional>
#include <variant>

#include "runtime/files.h"
#include "runtime/report/page_file.h"
#include "runtime/windows1252.h"
#include "runtime/report/wmf_records.h"

namespace rt {

namespace {

using namespace wmf;

// Until a file selects its own, drawing uses a black pen and a white brush.
struct Pen {
    bool null = false;
    int width = 0;
    Colour colour = kBlack;
};
struct Brush {
    bool null = false;
    Colour colour = rgb(255, 255, 255);
};
using GdiObject = std::variant<std::monostate, PageFont, Pen, Brush>;

[[noreturn]] void malformed(const char* what) { throw ReportError(std::string("page file: ") + what); }

// Little-endian reads within [begin, end) of the file.
class Cursor {
public:
    Cursor(const std::vector<std::uint8_t>& b, std::size_t at, std::size_t end) : b_(b), at_(at), end_(end) {}
    std::uint16_t u16() {
        need(2);
        const auto v = static_cast<std::uint16_t>(b_[at_] | b_[at_ + 1] << 8);
        at_ += 2;
        return v;
    }
    int i16() { return static_cast<std::int16_t>(u16()); }
    std::uint32_t u32() {
        const std::uint32_t lo = u16();
        return lo | static_cast<std::uint32_t>(u16()) << 16;
    }
    std::string bytes(std::size_t n) {
        need(n);
        std::string s(b_.begin() + static_cast<long>(at_), b_.begin() + static_cast<long>(at_ + n));
        at_ += n + (n % 2);
        return s;
    }
    std::size_t left() const { return end_ - at_; }

private:
    void need(std::size_t n) const {
        if (at_ + n > end_) malformed("a record runs past its end");
    }
    const std::vector<std::uint8_t>& b_;
    std::size_t at_;
    std::size_t end_;
};

class WmfReader {
public:
    explicit WmfReader(const std::vector<std::uint8_t>& b) : b_(b) {}

    PageDrawing read() {
        Cursor head(b_, 0, b_.size());
        if (b_.size() < kPlaceableBytes + 2 * kHeaderWords || head.u32() != kPlaceableKey)
            malformed("not a placeable metafile");
        head.u16();
        const int left = head.i16(), top = head.i16(), right = head.i16(), bottom = head.i16();
        const int inch = head.u16();
        if (inch <= 0) malformed("no units per inch");
        unit_ = [inch](int v) { return static_cast<int>(static_cast<long>(v) * kUnitsPerInch / inch); };
        page_.width = unit_(right - left);
        page_.height = unit_(bottom - top);
        head.u32();  // reserved
        head.u16();  // checksum
        head.u16();  // metafile type
        const std::size_t headerWords = head.u16();
        std::size_t at = kPlaceableBytes + 2 * headerWords;
        while (true) {
            if (at + 6 > b_.size()) malformed("the file ends before its end record");
            Cursor rec(b_, at, b_.size());
            const std::uint32_t words = rec.u32();
            const std::uint16_t fn = rec.u16();
            if (fn == kEof) return std::move(page_);
            if (words < 3 || at + 2 * std::size_t(words) > b_.size()) malformed("a record's size is wrong");
            Cursor params(b_, at + 6, at + 2 * std::size_t(words));
            record(fn, params);
            at += 2 * std::size_t(words);
        }
    }

private:
    void record(std::uint16_t fn, Cursor& p) {
        switch (fn) {
            case kCreateFontIndirect: {
                PageFont f;
                f.height = -unit_(p.i16());
                p.i16(), p.i16(), p.i16();
                f.bold = p.i16() >= 600;
                const std::string flags = p.bytes(8);
                f.italic = flags[0] != 0;
                f.underline = flags[1] != 0;
                const std::string face = p.bytes(p.left());
                f.family = face.substr(0, face.find('\0'));
                add(f);
                break;
            }
            case kCreatePenIndirect: {
                Pen pen;
                pen.null = p.u16() == kPsNull;
                pen.width = unit_(p.i16());
                p.i16();
                pen.colour = static_cast<Colour>(p.u32());
                add(pen);
                break;
            }
            case kCreateBrushIndirect: {
                Brush brush;
                brush.null = p.u16() == kBsNull;
                brush.colour = static_cast<Colour>(p.u32());
                add(brush);
                break;
            }
            case kSelectObject:
                select(p.u16());
                break;
            case kDeleteObject: {
                const std::size_t slot = p.u16();
                if (slot < objects_.size()) objects_[slot] = std::monostate{};
                break;
            }
            case kSetTextColor:
                textColour_ = static_cast<Colour>(p.u32());
                break;
            case kEscape: {
                if (p.u16() != kMfComment) break;
                const std::string data = p.bytes(p.u16());
                if (data.compare(0, sizeof kUtf8Tag, std::string(kUtf8Tag, sizeof kUtf8Tag)) == 0)
                    pendingUtf8_ = data.substr(sizeof kUtf8Tag);
                break;
            }
            case kExtTextOut:
                text(p);
                break;
            case kMoveTo:
                penY_ = unit_(p.i16());
                penX_ = unit_(p.i16());
                break;
            case kLineTo: {
                PageLine l{penX_, penY_, 0, 0, pen_.null ? 0 : pen_.width, pen_.colour};
                l.y2 = penY_ = unit_(p.i16());
                l.x2 = penX_ = unit_(p.i16());
                page_.items.push_back(l);
                break;
            }
            case kRectangle: {
                const int bottom = unit_(p.i16()), right = unit_(p.i16()), top = unit_(p.i16()), left = unit_(p.i16());
                PageRect r;
                r.box = {left, top, right - left, bottom - top};
                r.border = pen_.null ? 0 : pen_.width;
                r.borderColour = pen_.null ? kNoColour : pen_.colour;
                r.fill = brush_.null ? kNoColour : brush_.colour;
                page_.items.push_back(r);
                break;
            }
            case kPolygon: {
                PagePolygon poly;
                poly.fill = brush_.null ? kNoColour : brush_.colour;
                for (int n = p.i16(); n > 0; --n) {
                    const int x = unit_(p.i16());
                    poly.points.push_back({x, unit_(p.i16())});
                }
                page_.items.push_back(poly);
                break;
            }
            case kStretchDib:
                bitmap(p);
                break;
            default:
                break;
        }
    }

    void add(GdiObject o) {
        for (auto& slot : objects_)
            if (std::holds_alternative<std::monostate>(slot)) {
                slot = std::move(o);
                return;
            }
        objects_.push_back(std::move(o));
    }
    void select(std::size_t slot) {
        if (slot >= objects_.size()) malformed("an object that was never made is selected");
        if (const auto* f = std::get_if<PageFont>(&objects_[slot])) font_ = *f;
        if (const auto* pen = std::get_if<Pen>(&objects_[slot])) pen_ = *pen;
        if (const auto* brush = std::get_if<Brush>(&objects_[slot])) brush_ = *brush;
    }

    void text(Cursor& p) {
        PageText t;
        t.y = unit_(p.i16());
        t.x = unit_(p.i16());
        const int count = p.i16();
        if (count < 0) malformed("a text has a negative length");
        const std::uint16_t options = p.u16();
        if (options & (kEtoClipped | kEtoOpaque)) {
            const int l = unit_(p.i16()), tp = unit_(p.i16()), r = unit_(p.i16()), b = unit_(p.i16());
            if (options & kEtoClipped) t.clip = ReportBox{l, tp, r - l, b - tp};
        }
        const std::string code = p.bytes(static_cast<std::size_t>(count));
        if (p.left() >= 2 * std::size_t(count))
            for (int k = 0; k < count; ++k) t.advances.push_back(unit_(p.i16()));
        t.text = pendingUtf8_ ? *pendingUtf8_ : fromWindows1252(code);
        pendingUtf8_.reset();
        t.font = font_;
        t.colour = textColour_;
        page_.items.push_back(std::move(t));
    }

    void bitmap(Cursor& p) {
        p.u32();
        p.u16();
        p.i16(), p.i16(), p.i16(), p.i16();
        PageBitmap b;
        b.box.height = unit_(p.i16());
        b.box.width = unit_(p.i16());
        b.box.y = unit_(p.i16());
        b.box.x = unit_(p.i16());
        const std::uint32_t headerSize = p.u32();
        const auto width = static_cast<std::int32_t>(p.u32());
        const auto height = static_cast<std::int32_t>(p.u32());
        p.u16();
        const int bits = p.u16();
        if (headerSize != 40 || bits != 24 || width <= 0 || height <= 0 || width > 32767 || height > 32767)
            malformed("a bitmap that is not 24-bit");
        p.bytes(24);
        const std::size_t stride = (std::size_t(width) * 3 + 3) / 4 * 4;
        b.bitmap.width = width;
        b.bitmap.height = height;
        b.bitmap.rgb.assign(std::size_t(width) * height * 3, 0);
        for (int y = height - 1; y >= 0; --y) {
            const std::string row = p.bytes(stride);
            for (int x = 0; x < width; ++x) {
                const std::size_t at = (std::size_t(y) * width + x) * 3;
                b.bitmap.rgb[at] = static_cast<std::uint8_t>(row[x * 3 + 2]);
                b.bitmap.rgb[at + 1] = static_cast<std::uint8_t>(row[x * 3 + 1]);
                b.bitmap.rgb[at + 2] = static_cast<std::uint8_t>(row[x * 3]);
            }
        }
        page_.items.push_back(std::move(b));
    }

    const std::vector<std::uint8_t>& b_;
    std::function<int(int)> unit_;
    PageDrawing page_;
    std::vector<GdiObject> objects_;
    PageFont font_;
    Pen pen_;
    Brush brush_;
    Colour textColour_ = kBlack;
    int penX_ = 0, penY_ = 0;
    std::optional<std::string> pendingUtf8_;
};

}  // namespace

PageDrawing decodePageFile(const std::vector<std::uint8_t>& bytes) { return WmfReader(bytes).read(); }

PageDrawing readPageFile(std::string_view path) {
    const std::string name = mapPath(path);
    std::ifstream in(name, std::ios::binary);
    if (!in) throw ReportError("cannot read the page file " + name);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    return decodePageFile(bytes);
}

}  // namespace rt
