// Reading a page file back (see page_file.h): the records the writer uses;
// others are passed over. The walk is strict: a fault throws ReportError.

#include <functional>
#include <optional>
#include <variant>

#include "runtime/files.h"
#include "runtime/report/page_file.h"
#include "runtime/report/page_files.h"
#include "runtime/report/wmf_file.h"
#include "runtime/windows1252.h"

namespace rt {

namespace {

using namespace wmf;

[[noreturn]] void malformed(const char* what) { throw ReportError(std::string("page file: ") + what); }

std::string asString(std::span<const std::uint8_t> bytes) { return std::string(bytes.begin(), bytes.end()); }

class WmfReader {
public:
    explicit WmfReader(const std::vector<std::uint8_t>& b) : records_(b, Walk::Strict) {
        const PlaceableHeader& head = *records_.header();
        const int inch = head.unitsPerInch;
        if (inch <= 0) malformed("no units per inch");
        unit_ = [inch](int v) { return static_cast<int>(static_cast<long>(v) * kUnitsPerInch / inch); };
        page_.width = unit_(head.right - head.left);
        page_.height = unit_(head.bottom - head.top);
    }

    PageDrawing read() {
        while (const auto r = records_.next()) record(*r);
        return std::move(page_);
    }

private:
    using Object = std::variant<PageFont, Pen, Brush>;

    void record(const Record& r) {
        switch (r.function) {
            case kCreateFontIndirect: {
                const Font font = fontOf(r);
                objects_.add(PageFont{font.face, -unit_(font.height),
                                      font.weight >= 600, font.italic, font.underline});
                break;
            }
            case kCreatePenIndirect:
                objects_.add(penOf(r));
                break;
            case kCreateBrushIndirect:
                objects_.add(brushOf(r));
                break;
            case kSelectObject:
                select(r.u16(0));
                break;
            case kDeleteObject:
                objects_.remove(r.u16(0));
                break;
            case kSetTextColor:
                textColour_ = static_cast<Colour>(r.u32AtWord(0));
                break;
            case kEscape:
                if (const auto utf8 = utf8Comment(r)) pendingUtf8_ = asString(*utf8);
                break;
            case kExtTextOut:
                textOut(r);
                break;
            case kMoveTo:
                penY_ = unit_(r.i16(0));
                penX_ = unit_(r.i16(1));
                break;
            case kLineTo: {
                PageLine l{penX_, penY_, 0, 0, pen_.null() ? 0 : unit_(pen_.width), static_cast<Colour>(pen_.colour)};
                l.y2 = penY_ = unit_(r.i16(0));
                l.x2 = penX_ = unit_(r.i16(1));
                page_.items.push_back(l);
                break;
            }
            case kRectangle: {
                const int bottom = unit_(r.i16(0)), right = unit_(r.i16(1)), top = unit_(r.i16(2)),
                          left = unit_(r.i16(3));
                PageRect rect;
                rect.box = {left, top, right - left, bottom - top};
                rect.border = pen_.null() ? 0 : unit_(pen_.width);
                rect.borderColour = pen_.null() ? kNoColour : static_cast<Colour>(pen_.colour);
                rect.fill = brush_.null() ? kNoColour : static_cast<Colour>(brush_.colour);
                page_.items.push_back(rect);
                break;
            }
            case kPolygon: {
                PagePolygon poly;
                poly.fill = brush_.null() ? kNoColour : static_cast<Colour>(brush_.colour);
                const int count = r.i16(0);
                for (int n = 0; n < count; ++n)
                    poly.points.push_back({unit_(r.i16(1 + 2 * std::size_t(n))), unit_(r.i16(2 + 2 * std::size_t(n)))});
                page_.items.push_back(poly);
                break;
            }
            case kStretchDib:
                bitmap(r);
                break;
            default:
                break;
        }
    }

    void select(std::size_t slot) {
        if (!objects_.has(slot)) malformed("an object that was never made is selected");
        const Object* o = objects_.find(slot);
        if (!o) return;
        if (const auto* f = std::get_if<PageFont>(o)) font_ = *f;
        if (const auto* pen = std::get_if<Pen>(o)) pen_ = *pen;
        if (const auto* brush = std::get_if<Brush>(o)) brush_ = *brush;
    }

    // EXTTEXTOUT: baseline start, length, options, the clip rectangle when
    // the options ask for one, the text (padded to words), the advances.
    void textOut(const Record& r) {
        PageText t;
        t.y = unit_(r.i16(0));
        t.x = unit_(r.i16(1));
        const int count = r.i16(2);
        if (count < 0) malformed("a text has a negative length");
        const std::uint16_t options = r.u16(3);
        std::size_t at = 8;
        if (options & (kEtoClipped | kEtoOpaque)) {
            const int l = unit_(r.i16(4)), tp = unit_(r.i16(5)), rt = unit_(r.i16(6)), b = unit_(r.i16(7));
            if (options & kEtoClipped) t.clip = ReportBox{l, tp, rt - l, b - tp};
            at = 16;
        }
        const std::string code = asString(r.bytes(at, std::size_t(count)));
        at += std::size_t(count) + std::size_t(count) % 2;
        if (at <= r.params.size() && r.params.size() - at >= 2 * std::size_t(count))
            for (std::size_t k = 0; k < std::size_t(count); ++k) t.advances.push_back(unit_(r.i16(at / 2 + k)));
        t.text = pendingUtf8_ ? *pendingUtf8_ : fromWindows1252(code);
        pendingUtf8_.reset();
        t.font = font_;
        t.colour = textColour_;
        page_.items.push_back(std::move(t));
    }

    // STRETCHDIB: raster operation, usage, source box, destination box
    // (words 0-10), then a 24-bit bitmap: its 40-byte header and the rows,
    // bottom row first.
    void bitmap(const Record& r) {
        PageBitmap b;
        b.box.height = unit_(r.i16(7));
        b.box.width = unit_(r.i16(8));
        b.box.y = unit_(r.i16(9));
        b.box.x = unit_(r.i16(10));
        constexpr std::size_t dib = 22;
        const std::uint32_t headerSize = r.u32AtWord(dib / 2);
        const auto width = static_cast<std::int32_t>(r.u32AtWord(dib / 2 + 2));
        const auto height = static_cast<std::int32_t>(r.u32AtWord(dib / 2 + 4));
        const int bits = r.u16(dib / 2 + 7);
        if (headerSize != 40 || bits != 24 || width <= 0 || height <= 0 || width > 32767 || height > 32767)
            malformed("a bitmap that is not 24-bit");
        const std::size_t stride = (std::size_t(width) * 3 + 3) / 4 * 4;
        const auto rows = r.bytes(dib + 40, stride * std::size_t(height));
        b.bitmap.width = width;
        b.bitmap.height = height;
        b.bitmap.rgb.assign(std::size_t(width) * height * 3, 0);
        for (int y = height - 1; y >= 0; --y) {
            const auto row = rows.subspan(stride * std::size_t(height - 1 - y), stride);
            for (int x = 0; x < width; ++x) {
                const std::size_t at = (std::size_t(y) * width + x) * 3;
                b.bitmap.rgb[at] = row[x * 3 + 2];
                b.bitmap.rgb[at + 1] = row[x * 3 + 1];
                b.bitmap.rgb[at + 2] = row[x * 3];
            }
        }
        page_.items.push_back(std::move(b));
    }

    RecordReader records_;
    std::function<int(int)> unit_;
    PageDrawing page_;
    ObjectTable<Object> objects_;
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
    const auto bytes = pageBytes(name);
    if (!bytes) throw ReportError("cannot read the page file " + name);
    return decodePageFile(*bytes);
}

}  // namespace rt
