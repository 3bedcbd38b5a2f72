#include "kits/pdf/wmf_draw.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <tuple>
#include <variant>
#include <vector>

#include <cairo.h>

#include "kits/pdf/font_faces.h"
#include "runtime/report/wmf_file.h"
#include "runtime/utf8.h"
#include "runtime/windows1252.h"

namespace kits::pdf {

namespace {

namespace wmf = rt::wmf;
using wmf::Brush;
using wmf::Font;
using wmf::Pen;
using wmf::Record;

struct OtherObject {};  // palettes, regions, pattern brushes: hold a slot, draw nothing
using Object = std::variant<OtherObject, Pen, Brush, Font>;

enum : std::uint16_t {
    kTaUpdateCp = 1,
    kTaHorizontal = 6,
    kTaRight = 2,
    kTaCenter = 6,
    kTaVertical = 24,
    kTaBottom = 8,
};
using wmf::kEtoClipped;
using wmf::kEtoOpaque;
using wmf::kTaBaseline;

// Records that create an object this painter does not draw with.
constexpr std::uint16_t kCreatePalette = 0x00F7, kCreatePatternBrush = 0x01F9, kDibCreatePatternBrush = 0x0142,
                        kCreateRegion = 0x06FF;

struct State {
    Pen pen;
    Brush brush;
    Font font;
    std::uint32_t textColor = 0;
    std::uint32_t bkColor = 0xFFFFFF;
    int bkMode = 2;  // 1 transparent, 2 opaque
    std::uint16_t textAlign = 0;
    bool winding = false;
    std::optional<std::pair<double, double>> windowOrg, windowExt;
    double x = 0, y = 0;  // current position, logical units
};

void setColor(cairo_t* cr, std::uint32_t c) {
    cairo_set_source_rgb(cr, (c & 0xFF) / 255.0, ((c >> 8) & 0xFF) / 255.0, ((c >> 16) & 0xFF) / 255.0);
}

// A text laid out in glyphs: runs of characters drawn with one face each
// (the record's font, or an installed font for characters it lacks), glyphs
// placed from the text's origin, one cluster per character.
struct ShapedText {
    std::vector<cairo_font_face_t*> faces;       // by run
    std::vector<cairo_glyph_t> glyphs;
    std::vector<cairo_text_cluster_t> clusters;
    std::vector<std::size_t> clusterRun;         // the run of each cluster
    double advance = 0;
};

// Byte offsets of web addresses in UTF-8 text: [begin, end) pairs.
std::vector<std::pair<std::size_t, std::size_t>> webAddresses(const std::string& text) {
    std::vector<std::pair<std::size_t, std::size_t>> found;
    for (std::size_t at = 0; at < text.size();) {
        std::size_t best = std::string::npos;
        for (const char* start : {"http://", "https://", "www.", "mailto:"}) best = std::min(best, text.find(start, at));
        if (best == std::string::npos) break;
        std::size_t end = text.find_first_of(" \t\"<>", best);
        if (end == std::string::npos) end = text.size();
        while (end > best && std::string_view(".,;:)").find(text[end - 1]) != std::string_view::npos) --end;
        found.emplace_back(best, end);
        at = std::max(end, best + 1);
    }
    return found;
}

class Painter {
public:
    Painter(cairo_t* cr, const wmf::PlaceableHeader& header, double width, double height, const DrawOptions& options)
        : cr_(cr), header_(header), width_(width), height_(height), options_(options) {}

    void play(wmf::RecordReader& reader);

private:
    // Logical units to the target's points.
    double scaleX() const {
        return s_.windowExt && s_.windowExt->first ? width_ / s_.windowExt->first
                                                   : width_ / std::max(1, header_.right - header_.left);
    }
    double scaleY() const {
        return s_.windowExt && s_.windowExt->second ? height_ / s_.windowExt->second
                                                    : height_ / std::max(1, header_.bottom - header_.top);
    }
    double X(double x) const { return (x - (s_.windowOrg ? s_.windowOrg->first : header_.left)) * scaleX(); }
    double Y(double y) const { return (y - (s_.windowOrg ? s_.windowOrg->second : header_.top)) * scaleY(); }

    void record(const Record& r);
    void select(std::size_t index);
    void strokeAndFill(bool fill);
    void rectanglePath(const Record& r, std::size_t first);
    void polygon(const Record& r, bool closed);
    void polyPolygon(const Record& r);
    void text(double x, double y, std::string_view bytes, std::span<const std::uint8_t> dx, std::uint16_t options,
              const double* rect);
    void extTextOut(const Record& r);
    void textOut(const Record& r);
    void bitmap(const Record& r, std::size_t dibOffset, int srcH, int srcW, int ySrc, int xSrc, int dstH, int dstW,
                int yDst, int xDst);
    void setFont();
    bool shape(const std::string& utf8, ShapedText& shaped);
    cairo_font_face_t* faceOf(const rt::FontFile& file);
    // Whether all a text draws from (x, y) (its glyphs' ink, its background
    // when it has one, its underline and strikeout) lies inside `box`.
    bool inkInside(const ShapedText& shaped, double x, double y, double advance, bool background,
                   const double box[4]);

    cairo_t* cr_;
    wmf::PlaceableHeader header_;
    double width_, height_;
    DrawOptions options_;
    State s_;
    std::vector<State> saved_;
    wmf::ObjectTable<Object> objects_;
    std::optional<std::string> utf8Text_;  // the next text record's own text
    double fontSize_ = 0, ascent_ = 0, descent_ = 0;
    std::optional<std::tuple<std::string, bool, bool, int, double>> fontKey_;  // of fontSize_ and the extents
    // The face and the fallback chooser of the font of fontKey_, kept while
    // the texts keep one font.
    cairo_font_face_t* face_ = nullptr;
    std::optional<rt::FontChooser> chooser_;
    // The face of the file a run was drawn with last, while the chooser
    // stays (its files stay where they are as long as it does).
    const rt::FontFile* lastFile_ = nullptr;
    cairo_font_face_t* lastFace_ = nullptr;
};

void Painter::play(wmf::RecordReader& reader) {
    objects_ = wmf::ObjectTable<Object>(reader.objectCount());
    while (auto r = reader.next()) record(*r);
    while (!saved_.empty()) {
        cairo_restore(cr_);
        saved_.pop_back();
    }
}

void Painter::select(std::size_t index) {
    const Object* o = objects_.find(index);
    if (!o) return;
    if (auto* pen = std::get_if<Pen>(o)) s_.pen = *pen;
    if (auto* brush = std::get_if<Brush>(o)) s_.brush = *brush;
    if (auto* font = std::get_if<Font>(o)) s_.font = *font;
}

void Painter::strokeAndFill(bool fill) {
    if (fill && s_.brush.style == 0) {
        setColor(cr_, s_.brush.colour);
        cairo_set_fill_rule(cr_, s_.winding ? CAIRO_FILL_RULE_WINDING : CAIRO_FILL_RULE_EVEN_ODD);
        cairo_fill_preserve(cr_);
    }
    if (s_.pen.style != 5) {
        const double w = s_.pen.width > 0 ? s_.pen.width * scaleX() : 0.5;
        cairo_set_line_width(cr_, w);
        static const std::vector<std::vector<double>> kDashes = {{}, {3, 1}, {1, 1}, {3, 1, 1, 1}, {3, 1, 1, 1, 1, 1}};
        std::vector<double> dashes = s_.pen.style < 5 ? kDashes[s_.pen.style] : std::vector<double>{};
        for (double& d : dashes) d *= std::max(w, 1.0);
        cairo_set_dash(cr_, dashes.data(), static_cast<int>(dashes.size()), 0);
        setColor(cr_, s_.pen.colour);
        cairo_stroke_preserve(cr_);
    }
    cairo_new_path(cr_);
}

// Rectangles are written bottom, right, top, left from word `first`.
void Painter::rectanglePath(const Record& r, std::size_t first) {
    const double x0 = X(r.i16(first + 3)), y0 = Y(r.i16(first + 2));
    const double x1 = X(r.i16(first + 1)), y1 = Y(r.i16(first));
    cairo_rectangle(cr_, std::min(x0, x1), std::min(y0, y1), std::abs(x1 - x0), std::abs(y1 - y0));
}

void Painter::polygon(const Record& r, bool closed) {
    const std::size_t count = std::min<std::size_t>(r.u16(0), (r.words() - 1) / 2);
    for (std::size_t i = 0; i < count; ++i) cairo_line_to(cr_, X(r.i16(1 + 2 * i)), Y(r.i16(2 + 2 * i)));
    if (closed) cairo_close_path(cr_);
    strokeAndFill(closed);
}

void Painter::polyPolygon(const Record& r) {
    const std::size_t polygons = std::min<std::size_t>(r.u16(0), r.words() > 0 ? r.words() - 1 : 0);
    std::size_t point = 1 + polygons;
    for (std::size_t p = 0; p < polygons; ++p) {
        const std::size_t count = r.u16(1 + p);
        if (point + 2 * count > r.words()) break;
        for (std::size_t i = 0; i < count; ++i, point += 2) cairo_line_to(cr_, X(r.i16(point)), Y(r.i16(point + 1)));
        cairo_close_path(cr_);
        cairo_new_sub_path(cr_);
    }
    strokeAndFill(true);
}

void Painter::setFont() {
    // The face and measures of the font of the text before, when it is the same.
    const bool bold = s_.font.weight >= 600;
    const auto key = std::tuple{s_.font.face, bold, s_.font.italic, s_.font.height, scaleY()};
    if (fontKey_ == key) {
        cairo_set_font_face(cr_, face_);
        return cairo_set_font_size(cr_, fontSize_);
    }
    fontKey_ = key;
    face_ = fontFace(s_.font.face, bold, s_.font.italic);
    chooser_.emplace(s_.font.face, bold, s_.font.italic);
    lastFile_ = nullptr;  // the chooser's own file is in the new chooser's place
    cairo_set_font_face(cr_, face_);
    double size = std::abs(s_.font.height) * std::abs(scaleY());
    if (size <= 0) size = 12;
    if (s_.font.height > 0) {  // a cell height: the em is smaller by the face's leading
        cairo_set_font_size(cr_, 1);
        cairo_font_extents_t unit;
        cairo_font_extents(cr_, &unit);
        if (unit.ascent + unit.descent > 0) size /= unit.ascent + unit.descent;
    }
    cairo_set_font_size(cr_, size);
    cairo_font_extents_t extents;
    cairo_font_extents(cr_, &extents);
    fontSize_ = size;
    ascent_ = extents.ascent;
    descent_ = extents.descent;
}

cairo_font_face_t* Painter::faceOf(const rt::FontFile& file) {
    if (&file != lastFile_) {
        lastFile_ = &file;
        lastFace_ = fontFace(file);
    }
    return lastFace_;
}

// Lays `utf8` out with the current font (setFont): each run of characters
// with the face that draws them, one after the other. False when cairo
// cannot.
bool Painter::shape(const std::string& utf8, ShapedText& shaped) {
    const rt::FontChooser& fonts = *chooser_;
    std::size_t runStart = 0;
    const rt::FontFile* runFile = nullptr;
    const auto shapeRun = [&](std::size_t end) {
        if (end == runStart) return true;
        cairo_set_font_face(cr_, faceOf(*runFile));
        cairo_scaled_font_t* font = cairo_get_scaled_font(cr_);
        cairo_glyph_t* glyphs = nullptr;
        cairo_text_cluster_t* clusters = nullptr;
        int glyphCount = 0, clusterCount = 0;
        cairo_text_cluster_flags_t flags{};
        if (cairo_scaled_font_text_to_glyphs(font, shaped.advance, 0, utf8.data() + runStart,
                                             static_cast<int>(end - runStart), &glyphs, &glyphCount, &clusters,
                                             &clusterCount, &flags) != CAIRO_STATUS_SUCCESS)
            return false;
        cairo_text_extents_t extents;
        cairo_scaled_font_glyph_extents(font, glyphs, glyphCount, &extents);
        shaped.advance += extents.x_advance;
        shaped.glyphs.insert(shaped.glyphs.end(), glyphs, glyphs + glyphCount);
        shaped.clusters.insert(shaped.clusters.end(), clusters, clusters + clusterCount);
        shaped.clusterRun.insert(shaped.clusterRun.end(), static_cast<std::size_t>(clusterCount), shaped.faces.size());
        shaped.faces.push_back(faceOf(*runFile));
        cairo_glyph_free(glyphs);
        cairo_text_cluster_free(clusters);
        return true;
    };
    for (std::size_t pos = 0; pos < utf8.size();) {
        const std::size_t at = pos;
        const rt::FontFile& file = fonts.fileFor(rt::nextCodePoint(utf8, pos));
        if (runFile && (&file == runFile || file == *runFile)) continue;
        if (runFile && !shapeRun(at)) return false;
        runStart = at;
        runFile = &file;
    }
    return !runFile || shapeRun(utf8.size());
}

bool Painter::inkInside(const ShapedText& shaped, double x, double y, double advance, bool background,
                        const double box[4]) {
    double left = 0, top = 0, right = 0, bottom = 0;
    bool any = false;
    const auto add = [&](double x0, double y0, double x1, double y1) {
        left = any ? std::min(left, x0) : x0;
        top = any ? std::min(top, y0) : y0;
        right = any ? std::max(right, x1) : x1;
        bottom = any ? std::max(bottom, y1) : y1;
        any = true;
    };
    // The glyphs of each run, with the run's face.
    std::size_t glyph = 0;
    for (std::size_t c = 0; c < shaped.clusters.size();) {
        const std::size_t run = shaped.clusterRun[c], first = glyph;
        for (; c < shaped.clusters.size() && shaped.clusterRun[c] == run; ++c)
            glyph += static_cast<std::size_t>(shaped.clusters[c].num_glyphs);
        if (glyph == first) continue;
        cairo_set_font_face(cr_, shaped.faces[run]);
        cairo_text_extents_t ink;
        cairo_glyph_extents(cr_, shaped.glyphs.data() + first, static_cast<int>(glyph - first), &ink);
        if (ink.width > 0 && ink.height > 0)
            add(ink.x_bearing, ink.y_bearing, ink.x_bearing + ink.width, ink.y_bearing + ink.height);
    }
    if (background) add(0, -ascent_, advance, descent_);
    if (s_.font.underline || s_.font.strikeOut) {
        const double half = std::max(fontSize_ / 20, 0.25) / 2;
        if (s_.font.underline) add(0, fontSize_ * 0.12 - half, advance, fontSize_ * 0.12 + half);
        if (s_.font.strikeOut) add(0, -ascent_ * 0.3 - half, advance, -ascent_ * 0.3 + half);
    }
    return !any || (x + left >= box[0] && y + top >= box[1] && x + right <= box[0] + box[2] &&
                    y + bottom <= box[1] + box[3]);
}

void Painter::text(double lx, double ly, std::string_view bytes, std::span<const std::uint8_t> dx,
                   std::uint16_t options, const double* rect) {
    std::string utf8 = rt::shownText(utf8Text_ ? *utf8Text_ : rt::fromWindows1252(bytes));
    utf8Text_.reset();
    if ((s_.textAlign & kTaUpdateCp) != 0) {
        lx = s_.x;
        ly = s_.y;
    }
    setFont();
    ShapedText shaped;
    if (!shape(utf8, shaped)) return;
    std::vector<cairo_glyph_t>& glyphs = shaped.glyphs;
    std::vector<cairo_text_cluster_t>& clusters = shaped.clusters;
    const int clusterCount = static_cast<int>(clusters.size());
    double advance = shaped.advance;
    if (dx.size() / 2 == clusters.size() && clusterCount > 0) {
        // The record's spacing places each character; a cluster's glyphs
        // move together. A line spaced by its font's own advances (each to
        // within a unit of the page, as the page's units round them) keeps
        // each glyph where the font puts it after the one before, as long as
        // that is less than a unit from its place: the line is then written
        // as one string, or a few, where each move of a fraction of a unit
        // would otherwise be written on its own. Any other line has each
        // character exactly at its place.
        const double unit = std::abs(scaleX());
        std::vector<double> spacing(clusters.size());
        bool ownSpacing = true;
        for (int c = 0, glyph = 0; c < clusterCount; ++c) {
            const int next = glyph + clusters[c].num_glyphs;
            const double own = (next < static_cast<int>(glyphs.size()) ? glyphs[next].x : shaped.advance) -
                               glyphs[glyph].x;
            spacing[static_cast<std::size_t>(c)] = static_cast<std::int16_t>(wmf::readU16(dx, 2 * c)) * scaleX();
            ownSpacing = ownSpacing && std::abs(spacing[static_cast<std::size_t>(c)] - own) < unit;
            glyph = next;
        }
        double at = 0, offset = 0;  // offset: of the glyphs from where the font puts them
        for (int c = 0, glyph = 0; c < clusterCount; ++c) {
            if (!ownSpacing || std::abs(at - (glyphs[glyph].x + offset)) >= unit) offset = at - glyphs[glyph].x;
            for (int g = 0; g < clusters[c].num_glyphs; ++g) glyphs[glyph + g].x += offset;
            glyph += clusters[c].num_glyphs;
            at += spacing[static_cast<std::size_t>(c)];
        }
        advance = at;
    }

    const double x = X(lx), y = Y(ly);
    double startX = 0;
    if ((s_.textAlign & kTaHorizontal) == kTaCenter)
        startX = -advance / 2;
    else if ((s_.textAlign & kTaHorizontal) == kTaRight)
        startX = -advance;
    const double baseline = (s_.textAlign & kTaVertical) == kTaBaseline ? 0
                            : (s_.textAlign & kTaVertical) == kTaBottom ? -descent_
                                                                        : ascent_;
    double box[4] = {};
    if (rect) {
        box[0] = std::min(X(rect[0]), X(rect[2]));
        box[1] = std::min(Y(rect[1]), Y(rect[3]));
        box[2] = std::abs(X(rect[2]) - X(rect[0]));
        box[3] = std::abs(Y(rect[3]) - Y(rect[1]));
    }

    const bool background = s_.bkMode == 2 && !(options & kEtoOpaque);
    cairo_save(cr_);
    if (rect && (options & kEtoOpaque)) {
        setColor(cr_, s_.bkColor);
        cairo_rectangle(cr_, box[0], box[1], box[2], box[3]);
        cairo_fill(cr_);
    }
    // A clip that would cut nothing is left out: every clip costs the PDF
    // surface a clip path of its own, and a page of labels has hundreds.
    if (rect && (options & kEtoClipped) &&
        (s_.font.escapement || !inkInside(shaped, x + startX, y + baseline, advance, background, box))) {
        cairo_rectangle(cr_, box[0], box[1], box[2], box[3]);
        cairo_clip(cr_);
    }
    cairo_translate(cr_, x, y);
    if (s_.font.escapement) cairo_rotate(cr_, -s_.font.escapement * M_PI / 1800);
    cairo_translate(cr_, startX, baseline);
    if (background) {
        setColor(cr_, s_.bkColor);
        cairo_rectangle(cr_, 0, -ascent_, advance, ascent_ + descent_);
        cairo_fill(cr_);
    }
    setColor(cr_, s_.textColor);

    // Runs of glyphs: plain text, and web addresses as links when asked;
    // each piece drawn with its own face.
    const auto links = options_.linkWebAddresses ? webAddresses(utf8) : decltype(webAddresses(utf8)){};
    std::size_t byte = 0;
    int glyph = 0, cluster = 0;
    const auto showUntil = [&](std::size_t endByte) {
        while (cluster < clusterCount && byte < endByte) {
            const std::size_t firstByte = byte, run = shaped.clusterRun[static_cast<std::size_t>(cluster)];
            const int firstGlyph = glyph, firstCluster = cluster;
            while (cluster < clusterCount && byte < endByte && shaped.clusterRun[static_cast<std::size_t>(cluster)] == run) {
                byte += static_cast<std::size_t>(clusters[cluster].num_bytes);
                glyph += clusters[cluster].num_glyphs;
                ++cluster;
            }
            cairo_set_font_face(cr_, shaped.faces[run]);
            cairo_show_text_glyphs(cr_, utf8.data() + firstByte, static_cast<int>(byte - firstByte),
                                   glyphs.data() + firstGlyph, glyph - firstGlyph, clusters.data() + firstCluster,
                                   cluster - firstCluster, cairo_text_cluster_flags_t{});
        }
    };
    for (const auto& [begin, end] : links) {
        showUntil(begin);
        std::string uri = utf8.substr(begin, end - begin);
        if (uri.rfind("www.", 0) == 0) uri = "http://" + uri;
        std::string attributes = "uri='";
        for (const char c : uri) {
            if (c == '\'' || c == '\\') attributes += '\\';
            attributes += c;
        }
        attributes += "'";
        cairo_tag_begin(cr_, CAIRO_TAG_LINK, attributes.c_str());
        showUntil(end);
        cairo_tag_end(cr_, CAIRO_TAG_LINK);
    }
    showUntil(utf8.size());

    if (s_.font.underline || s_.font.strikeOut) {
        cairo_set_line_width(cr_, std::max(fontSize_ / 20, 0.25));
        for (const auto& [on, at] : {std::pair{s_.font.underline, fontSize_ * 0.12}, std::pair{s_.font.strikeOut, -ascent_ * 0.3}})
            if (on) {
                cairo_move_to(cr_, 0, at);
                cairo_line_to(cr_, advance, at);
                cairo_stroke(cr_);
            }
    }
    cairo_restore(cr_);

    if ((s_.textAlign & kTaUpdateCp) != 0) s_.x = lx + advance / scaleX();
}

void Painter::extTextOut(const Record& r) {
    const std::size_t count = r.u16(2);
    const std::uint16_t options = r.u16(3);
    const bool hasRect = (options & (kEtoOpaque | kEtoClipped)) != 0;
    const std::size_t textAt = hasRect ? 16 : 8;
    if (textAt + count > r.params.size()) return;
    double rect[4] = {double(r.i16(4)), double(r.i16(5)), double(r.i16(6)), double(r.i16(7))};
    const std::size_t dxAt = textAt + count + (count & 1);
    const auto dx = dxAt + 2 * count <= r.params.size() ? r.params.subspan(dxAt, 2 * count) : std::span<const std::uint8_t>{};
    text(r.i16(1), r.i16(0), std::string_view(reinterpret_cast<const char*>(r.params.data()) + textAt, count), dx, options,
         hasRect ? rect : nullptr);
}

void Painter::textOut(const Record& r) {
    const std::size_t count = r.u16(0);
    const std::size_t words = (count + 1) / 2;
    if (2 + count > r.params.size()) return;
    text(r.i16(2 + words), r.i16(1 + words), std::string_view(reinterpret_cast<const char*>(r.params.data()) + 2, count),
         {}, 0, nullptr);
}

void Painter::bitmap(const Record& r, std::size_t at, int srcH, int srcW, int ySrc, int xSrc, int dstH, int dstW,
                     int yDst, int xDst) {
    const auto dib = r.params.size() > at ? r.params.subspan(at) : std::span<const std::uint8_t>{};
    if (dib.size() < 40) return;
    const std::uint32_t headerSize = wmf::readU32(dib, 0);
    const auto width = static_cast<std::int32_t>(wmf::readU32(dib, 4));
    const auto rawHeight = static_cast<std::int32_t>(wmf::readU32(dib, 8));
    const std::uint16_t bits = wmf::readU16(dib, 14);
    const std::uint32_t compression = wmf::readU32(dib, 16);
    const std::uint32_t used = wmf::readU32(dib, 32);
    constexpr std::int32_t kMaxSide = 20000;
    if (headerSize < 40 || headerSize > dib.size() || compression != 0 || width <= 0 || width > kMaxSide ||
        rawHeight == 0 || rawHeight < -kMaxSide || rawHeight > kMaxSide)
        return;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32) return;
    const int height = std::abs(rawHeight);
    const std::size_t colors = bits <= 8 ? (used && used <= (1u << bits) ? used : (1u << bits)) : 0;
    const std::size_t stride = (static_cast<std::size_t>(width) * bits + 31) / 32 * 4;
    const std::size_t pixelsAt = headerSize + 4 * colors;
    if (pixelsAt > dib.size() || stride * height > dib.size() - pixelsAt) return;

    cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    unsigned char* data = cairo_image_surface_get_data(image);
    const int outStride = cairo_image_surface_get_stride(image);
    cairo_surface_flush(image);
    for (int row = 0; row < height; ++row) {
        const std::uint8_t* in = dib.data() + pixelsAt + stride * (rawHeight > 0 ? height - 1 - row : row);
        auto* out = reinterpret_cast<std::uint32_t*>(data + outStride * row);
        for (int col = 0; col < width; ++col) {
            std::uint32_t b, g, red;
            if (bits <= 8) {
                const int perByte = 8 / bits;
                const int index = (in[col / perByte] >> (8 - bits * (col % perByte + 1))) & ((1 << bits) - 1);
                const std::uint8_t* entry = dib.data() + headerSize + 4 * std::min<std::size_t>(index, colors - 1);
                b = entry[0], g = entry[1], red = entry[2];
            } else {
                const std::uint8_t* p = in + col * (bits / 8);
                b = p[0], g = p[1], red = p[2];
            }
            out[col] = red << 16 | g << 8 | b;
        }
    }
    cairo_surface_mark_dirty(image);

    if (srcW != 0 && srcH != 0 && dstW != 0 && dstH != 0) {
        cairo_save(cr_);
        const double x0 = X(xDst), y0 = Y(yDst), x1 = X(xDst + dstW), y1 = Y(yDst + dstH);
        cairo_rectangle(cr_, std::min(x0, x1), std::min(y0, y1), std::abs(x1 - x0), std::abs(y1 - y0));
        cairo_clip(cr_);
        cairo_translate(cr_, x0, y0);
        cairo_scale(cr_, (x1 - x0) / srcW, (y1 - y0) / srcH);
        cairo_set_source_surface(cr_, image, -xSrc, -ySrc);
        cairo_paint(cr_);
        cairo_restore(cr_);
    }
    cairo_surface_destroy(image);
}

void Painter::record(const Record& r) {
    switch (r.function) {
    case wmf::kSetWindowOrg:
        s_.windowOrg = {{double(r.i16(1)), double(r.i16(0))}};
        break;
    case wmf::kSetWindowExt:
        s_.windowExt = {{double(r.i16(1)), double(r.i16(0))}};
        break;
    case wmf::kSetBkMode:
        s_.bkMode = r.u16(0);
        break;
    case wmf::kSetBkColor:
        s_.bkColor = r.u32AtWord(0);
        break;
    case wmf::kSetTextColor:
        s_.textColor = r.u32AtWord(0);
        break;
    case wmf::kSetTextAlign:
        s_.textAlign = r.u16(0);
        break;
    case wmf::kSetPolyFillMode:
        s_.winding = r.u16(0) == 2;
        break;
    case wmf::kCreatePenIndirect:
        objects_.add(wmf::penOf(r));
        break;
    case wmf::kCreateBrushIndirect:
        objects_.add(wmf::brushOf(r));
        break;
    case wmf::kCreateFontIndirect:
        objects_.add(wmf::fontOf(r));
        break;
    case kCreatePalette:
    case kCreatePatternBrush:
    case kDibCreatePatternBrush:
    case kCreateRegion:
        objects_.add(OtherObject{});
        break;
    case wmf::kSelectObject:
        select(r.u16(0));
        break;
    case wmf::kDeleteObject:
        objects_.remove(r.u16(0));
        break;
    case wmf::kSaveDC:
        cairo_save(cr_);
        saved_.push_back(s_);
        break;
    case wmf::kRestoreDC: {
        const int level = r.i16(0);
        for (int n = level < 0 ? -level : 1; n > 0 && !saved_.empty(); --n) {
            cairo_restore(cr_);
            s_ = saved_.back();
            saved_.pop_back();
        }
        break;
    }
    case wmf::kIntersectClipRect:
        cairo_new_path(cr_);
        rectanglePath(r, 0);
        cairo_clip(cr_);
        break;
    case wmf::kMoveTo:
        s_.x = r.i16(1), s_.y = r.i16(0);
        break;
    case wmf::kLineTo:
        cairo_move_to(cr_, X(s_.x), Y(s_.y));
        s_.x = r.i16(1), s_.y = r.i16(0);
        cairo_line_to(cr_, X(s_.x), Y(s_.y));
        strokeAndFill(false);
        break;
    case wmf::kRectangle:
        rectanglePath(r, 0);
        strokeAndFill(true);
        break;
    case wmf::kRoundRect: {
        const double x0 = X(std::min(r.i16(5), r.i16(3))), x1 = X(std::max(r.i16(5), r.i16(3)));
        const double y0 = Y(std::min(r.i16(4), r.i16(2))), y1 = Y(std::max(r.i16(4), r.i16(2)));
        const double rx = std::min(std::abs(r.i16(1) * scaleX()) / 2, (x1 - x0) / 2);
        const double ry = std::min(std::abs(r.i16(0) * scaleY()) / 2, (y1 - y0) / 2);
        if (rx <= 0 || ry <= 0) {
            cairo_rectangle(cr_, x0, y0, x1 - x0, y1 - y0);
        } else {
            cairo_save(cr_);
            cairo_new_sub_path(cr_);
            for (const auto& [cx, cy, from] : {std::tuple{x1 - rx, y0 + ry, -M_PI / 2}, std::tuple{x1 - rx, y1 - ry, 0.0},
                                              std::tuple{x0 + rx, y1 - ry, M_PI / 2}, std::tuple{x0 + rx, y0 + ry, M_PI}}) {
                cairo_matrix_t m;
                cairo_get_matrix(cr_, &m);
                cairo_translate(cr_, cx, cy);
                cairo_scale(cr_, rx, ry);
                cairo_arc(cr_, 0, 0, 1, from, from + M_PI / 2);
                cairo_set_matrix(cr_, &m);
            }
            cairo_close_path(cr_);
            cairo_restore(cr_);
        }
        strokeAndFill(true);
        break;
    }
    case wmf::kEllipse: {
        const double x0 = X(r.i16(3)), y0 = Y(r.i16(2)), x1 = X(r.i16(1)), y1 = Y(r.i16(0));
        if (x0 != x1 && y0 != y1) {
            cairo_save(cr_);
            cairo_translate(cr_, (x0 + x1) / 2, (y0 + y1) / 2);
            cairo_scale(cr_, std::abs(x1 - x0) / 2, std::abs(y1 - y0) / 2);
            cairo_arc(cr_, 0, 0, 1, 0, 2 * M_PI);
            cairo_restore(cr_);
            strokeAndFill(true);
        }
        break;
    }
    case wmf::kPolyline:
        polygon(r, false);
        break;
    case wmf::kPolygon:
        polygon(r, true);
        break;
    case wmf::kPolyPolygon:
        polyPolygon(r);
        break;
    case wmf::kEscape:
        if (const auto utf8 = wmf::utf8Comment(r)) utf8Text_ = std::string(utf8->begin(), utf8->end());
        break;
    case wmf::kExtTextOut:
        extTextOut(r);
        break;
    case wmf::kTextOut:
        textOut(r);
        break;
    case wmf::kStretchDib:
        bitmap(r, 22, r.i16(3), r.i16(4), r.i16(5), r.i16(6), r.i16(7), r.i16(8), r.i16(9), r.i16(10));
        break;
    case wmf::kDibStretchBlt:
        bitmap(r, 20, r.i16(2), r.i16(3), r.i16(4), r.i16(5), r.i16(6), r.i16(7), r.i16(8), r.i16(9));
        break;
    default:
        break;
    }
}

}  // namespace

bool drawMetafile(cairo_t* cr, std::span<const std::uint8_t> file, double width, double height,
                  const DrawOptions& options) {
    const auto header = wmf::readPlaceableHeader(file);
    if (!header) return false;
    wmf::RecordReader reader(file);
    cairo_save(cr);
    Painter(cr, *header, width, height, options).play(reader);
    cairo_restore(cr);
    return true;
}

}  // namespace kits::pdf
