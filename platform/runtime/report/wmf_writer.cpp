// Writing a page as a placeable Windows metafile (see page_file.h).

#include <algorithm>
#include <cstring>
#include <optional>
#include <type_traits>

#include "runtime/report/page_file.h"
#include "runtime/windows1252.h"
#include "runtime/report/wmf_records.h"

namespace rt {

namespace {

using namespace wmf;

std::int16_t coord(long v) { return static_cast<std::int16_t>(std::clamp<long>(v, -32768, 32767)); }

struct Pen {
    std::uint16_t style;
    int width;
    Colour colour;
    friend bool operator==(const Pen&, const Pen&) = default;
};
struct Brush {
    std::uint16_t style;
    Colour colour;
    friend bool operator==(const Brush&, const Brush&) = default;
};

class WmfWriter {
public:
    explicit WmfWriter(const PageDrawing& page) : page_(page) {}

    std::vector<std::uint8_t> write() {
        begin(kSetMapMode).u16(kMmAnisotropic).end();
        begin(kSetWindowOrg).i16(0).i16(0).end();
        begin(kSetWindowExt).i16(coord(page_.height)).i16(coord(page_.width)).end();
        begin(kSetBkMode).u16(kTransparent).end();
        begin(kSetTextAlign).u16(kTaBaseline).end();
        begin(kSetPolyFillMode).u16(kWinding).end();
        for (const PageItem& item : page_.items) std::visit([this](const auto& i) { draw(i); }, item);
        begin(kEof).end();
        return assemble();
    }

private:
    // ---- records -------------------------------------------------------
    WmfWriter& begin(Function f) {
        recordStart_ = body_.size();
        u32(0).u16(f);
        return *this;
    }
    WmfWriter& u16(std::uint16_t v) {
        body_.push_back(static_cast<std::uint8_t>(v));
        body_.push_back(static_cast<std::uint8_t>(v >> 8));
        return *this;
    }
    WmfWriter& i16(long v) { return u16(static_cast<std::uint16_t>(coord(v))); }
    WmfWriter& u32(std::uint32_t v) {
        return u16(static_cast<std::uint16_t>(v)).u16(static_cast<std::uint16_t>(v >> 16));
    }
    WmfWriter& bytes(const void* data, std::size_t n) {
        const auto* p = static_cast<const std::uint8_t*>(data);
        body_.insert(body_.end(), p, p + n);
        if (n % 2) body_.push_back(0);
        return *this;
    }
    void end() {
        const auto words = static_cast<std::uint32_t>((body_.size() - recordStart_) / 2);
        for (int k = 0; k < 4; ++k) body_[recordStart_ + k] = static_cast<std::uint8_t>(words >> (8 * k));
        maxRecord_ = std::max(maxRecord_, words);
    }

    std::vector<std::uint8_t> assemble() const {
        std::vector<std::uint8_t> out;
        auto put16 = [&out](std::uint16_t v) {
            out.push_back(static_cast<std::uint8_t>(v));
            out.push_back(static_cast<std::uint8_t>(v >> 8));
        };
        auto put32 = [&](std::uint32_t v) {
            put16(static_cast<std::uint16_t>(v));
            put16(static_cast<std::uint16_t>(v >> 16));
        };
        put32(kPlaceableKey);
        put16(0);
        put16(0);
        put16(0);
        put16(static_cast<std::uint16_t>(coord(page_.width)));
        put16(static_cast<std::uint16_t>(coord(page_.height)));
        put16(kUnitsPerInch);
        put32(0);
        std::uint16_t sum = 0;
        for (std::size_t k = 0; k < out.size(); k += 2) sum ^= static_cast<std::uint16_t>(out[k] | out[k + 1] << 8);
        put16(sum);
        put16(1);  // a memory metafile
        put16(kHeaderWords);
        put16(0x0300);
        put32(static_cast<std::uint32_t>(kHeaderWords + body_.size() / 2));
        put16(static_cast<std::uint16_t>(slots_.size()));
        put32(maxRecord_);
        put16(0);
        out.insert(out.end(), body_.begin(), body_.end());
        return out;
    }

    // ---- objects ---------------------------------------------------------
    // A new object takes the lowest free slot; it is selected, and the one
    // it replaces is deleted afterwards (never while selected).
    int newSlot() {
        auto free = std::find(slots_.begin(), slots_.end(), false);
        if (free == slots_.end()) free = slots_.insert(slots_.end(), false);
        *free = true;
        return static_cast<int>(free - slots_.begin());
    }
    void replace(int& current, int created) {
        begin(kSelectObject).u16(static_cast<std::uint16_t>(created)).end();
        if (current >= 0) {
            begin(kDeleteObject).u16(static_cast<std::uint16_t>(current)).end();
            slots_[current] = false;
        }
        current = created;
    }

    void useFont(const PageFont& f) {
        if (font_ && *font_ == f) return;
        const int slot = newSlot();
        char face[32] = {};
        std::memcpy(face, f.family.data(), std::min<std::size_t>(f.family.size(), 31));
        begin(kCreateFontIndirect).i16(-f.height).i16(0).i16(0).i16(0).i16(f.bold ? 700 : 400);
        const std::uint8_t flags[8] = {std::uint8_t(f.italic), std::uint8_t(f.underline), 0, 0, 0, 0, 0, 0};
        bytes(flags, sizeof flags).bytes(face, std::strlen(face) + 1).end();
        replace(fontSlot_, slot);
        font_ = f;
    }
    void usePen(const Pen& p) {
        if (pen_ && *pen_ == p) return;
        const int slot = newSlot();
        begin(kCreatePenIndirect).u16(p.style).i16(p.width).i16(0).u32(static_cast<std::uint32_t>(p.colour)).end();
        replace(penSlot_, slot);
        pen_ = p;
    }
    void useBrush(const Brush& b) {
        if (brush_ && *brush_ == b) return;
        const int slot = newSlot();
        begin(kCreateBrushIndirect).u16(b.style).u32(static_cast<std::uint32_t>(b.colour)).u16(0).end();
        replace(brushSlot_, slot);
        brush_ = b;
    }
    static Pen penOf(int width, Colour c) {
        return width > 0 && c != kNoColour ? Pen{kPsSolid, width, c} : Pen{kPsNull, 0, 0};
    }
    static Brush brushOf(Colour c) { return c != kNoColour ? Brush{kBsSolid, c} : Brush{kBsNull, 0}; }

    // ---- drawing ---------------------------------------------------------
    void draw(const PageText& t) {
        useFont(t.font);
        if (textColour_ != t.colour) {
            begin(kSetTextColor).u32(static_cast<std::uint32_t>(t.colour)).end();
            textColour_ = t.colour;
        }
        bool exact = true;
        const std::string code = toWindows1252(t.text, exact);
        if (!exact) {
            const std::string data = std::string(kUtf8Tag, sizeof kUtf8Tag) + t.text;
            begin(kEscape).u16(kMfComment).u16(static_cast<std::uint16_t>(data.size()));
            bytes(data.data(), data.size()).end();
        }
        begin(kExtTextOut).i16(t.y).i16(t.x).i16(static_cast<long>(code.size())).u16(t.clip ? kEtoClipped : 0);
        if (t.clip) i16(t.clip->x).i16(t.clip->y).i16(t.clip->x + t.clip->width).i16(t.clip->y + t.clip->height);
        bytes(code.data(), code.size());
        for (std::size_t k = 0; k < code.size(); ++k) i16(k < t.advances.size() ? t.advances[k] : 0);
        end();
    }
    void draw(const PageLine& l) {
        usePen(penOf(l.width, l.colour));
        begin(kMoveTo).i16(l.y1).i16(l.x1).end();
        begin(kLineTo).i16(l.y2).i16(l.x2).end();
    }
    void draw(const PageRect& r) {
        usePen(penOf(r.border, r.borderColour));
        useBrush(brushOf(r.fill));
        const ReportBox& b = r.box;
        begin(kRectangle).i16(b.y + b.height).i16(b.x + b.width).i16(b.y).i16(b.x).end();
    }
    void draw(const PagePolygon& p) {
        usePen(penOf(0, kNoColour));
        useBrush(brushOf(p.fill));
        begin(kPolygon).i16(static_cast<long>(p.points.size()));
        for (const auto& pt : p.points) i16(pt.x).i16(pt.y);
        end();
    }
    void draw(const PageBitmap& b) {
        const ReportBitmap& bm = b.bitmap;
        if (bm.width <= 0 || bm.height <= 0 || bm.rgb.size() != std::size_t(bm.width) * bm.height * 3)
            throw ReportError("a bitmap's pixels do not match its size");
        const int stride = (bm.width * 3 + 3) / 4 * 4;
        begin(kStretchDib).u32(kSrcCopy).u16(0);  // colours are RGB values
        i16(bm.height).i16(bm.width).i16(0).i16(0);
        i16(b.box.height).i16(b.box.width).i16(b.box.y).i16(b.box.x);
        u32(40).u32(static_cast<std::uint32_t>(bm.width)).u32(static_cast<std::uint32_t>(bm.height));
        u16(1).u16(24).u32(0).u32(static_cast<std::uint32_t>(stride * bm.height)).u32(0).u32(0).u32(0).u32(0);
        std::vector<std::uint8_t> row(static_cast<std::size_t>(stride));
        for (int y = bm.height - 1; y >= 0; --y) {  // bottom-up, blue-green-red
            std::fill(row.begin(), row.end(), 0);
            for (int x = 0; x < bm.width; ++x) {
                const std::size_t at = (static_cast<std::size_t>(y) * bm.width + x) * 3;
                row[x * 3] = bm.rgb[at + 2];
                row[x * 3 + 1] = bm.rgb[at + 1];
                row[x * 3 + 2] = bm.rgb[at];
            }
            bytes(row.data(), row.size());
        }
        end();
    }

    const PageDrawing& page_;
    std::vector<std::uint8_t> body_;
    std::size_t recordStart_ = 0;
    std::uint32_t maxRecord_ = 0;
    std::vector<bool> slots_;
    int fontSlot_ = -1, penSlot_ = -1, brushSlot_ = -1;
    std::optional<PageFont> font_;
    std::optional<Pen> pen_;
    std::optional<Brush> brush_;
    Colour textColour_ = kBlack;
};

}  // namespace

std::vector<std::uint8_t> encodePageFile(const PageDrawing& page) { return WmfWriter(page).write(); }

}  // namespace rt
