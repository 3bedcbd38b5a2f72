// Laying out and painting a band.

#include "runtime/report/band_painter.h"

#include <algorithm>

#include "runtime/report/clipped_texts.h"
#include "runtime/report/micr.h"
#include "runtime/report/text_wrap.h"
#include "runtime/text.h"
#include "runtime/utf8.h"

namespace rt {

namespace {

// The longest text one page-file record carries.
constexpr std::size_t kLongestRun = 2048;

bool blank(std::string_view s) { return s.find_first_not_of(' ') == std::string_view::npos; }

std::string trimmed(std::string_view s, bool keepLeading) {
    const std::size_t end = s.find_last_not_of(' ');
    if (end == std::string_view::npos) return {};
    const std::size_t start = keepLeading ? 0 : s.find_first_not_of(' ');
    return std::string(s.substr(start, end + 1 - start));
}

bool overlapsAcross(const ReportBox& a, const ReportBox& b) {
    auto span = [](const ReportBox& r) {
        const int x0 = std::min(r.x, r.x + r.width);
        return std::pair{x0, std::max(x0 + 1, std::max(r.x, r.x + r.width))};
    };
    const auto [a0, a1] = span(a);
    const auto [b0, b1] = span(b);
    return a0 < b1 && b0 < a1;
}

struct Placed {
    LaidControl laid;
    ReportBox original;  // before other controls moved it
    int delta = 0;       // how far it moves the controls below it
    bool closed = false;
};

Placed place(const ReportControl& c, const DrawFont& font, int bandWidth) {
    Placed p;
    p.laid.control = &c;
    p.laid.font = &font;
    ReportBox box = c.box;
    switch (c.kind) {
        case ReportControlKind::Text: {
            // One line: a TAB or line break stored in a name prints as a blank.
            std::string text = blankSpacing(displayText(c.source(), c.picture ? &*c.picture : nullptr));
            text = std::string(cutChars(text, kLongestRun));
            if (box.width == 0)
                box.width = c.picture ? font.pictureWidth(c.picture->width(), c.picture->kind() != Picture::Kind::Text)
                                      : font.width(text);
            if (box.height == 0) box.height = font.lineHeight();
            p.closed = c.closesUp && blank(text);
            p.laid.lines.push_back(std::move(text));
            break;
        }
        case ReportControlKind::PageNumber:
            if (box.width == 0) box.width = font.pictureWidth(c.picture ? c.picture->width() : 4, true);
            if (box.height == 0) box.height = font.lineHeight();
            break;
        case ReportControlKind::TextBox: {
            const std::string text = blankSpacing(displayText(c.source(), nullptr), true);
            if (box.width == 0) box.width = std::max(1, bandWidth - box.x);
            auto lines = wrapText(text, box.width, font);
            const int needed = static_cast<int>(lines.size()) * font.lineHeight();
            p.original = box;
            if (box.height == 0 || (c.grows && needed > box.height)) {
                p.delta = needed - box.height;
                box.height = needed;
            }
            const auto fit = static_cast<std::size_t>(std::max(1, box.height / std::max(1, font.lineHeight())));
            if (lines.size() > fit) lines.resize(fit);
            p.closed = c.closesUp && blank(text);
            p.laid.lines = std::move(lines);
            break;
        }
        case ReportControlKind::CheckBox:
            if (box.width == 0) box.width = font.pageFont().height;
            if (box.height == 0) box.height = box.width;
            p.laid.checked = isSet(c.source());
            break;
        case ReportControlKind::Image:
            if (box.width == 0) box.width = c.bitmap ? c.bitmap->width * 1000 / 96 : 0;
            if (box.height == 0) box.height = c.bitmap ? c.bitmap->height * 1000 / 96 : 0;
            break;
        default:
            break;
    }
    if (c.kind != ReportControlKind::TextBox) p.original = box;
    if (p.closed) p.delta = -p.original.height;
    p.laid.box = box;
    return p;
}

// Cuts a clipped text to the characters that stand wholly inside its clip
// box: a letter the box hides never reaches the page file, where a reader of
// the PDF would still find it and run it into the next column's word.
void keepInside(PageText& t) {
    const int left = t.clip->x, right = t.clip->x + t.clip->width;
    std::size_t first = t.text.size(), last = t.text.size();  // bytes kept: [first, last)
    std::size_t firstChar = 0, lastChar = 0;                    // characters kept: [firstChar, lastChar)
    int at = t.x, start = t.x;
    std::size_t pos = 0;
    for (std::size_t k = 0; k < t.advances.size() && pos < t.text.size(); ++k) {
        const std::size_t from = pos;
        nextCodePoint(t.text, pos);
        const int end = at + t.advances[k];
        if (at >= left && end <= right) {
            if (first == t.text.size()) {
                first = from;
                firstChar = k;
                start = at;
            }
            last = pos;
            lastChar = k + 1;
        } else if (first != t.text.size()) {
            break;  // past the box's right edge
        }
        at = end;
    }
    if (first == t.text.size()) {
        t.text.clear();
        return;
    }
    t.text = t.text.substr(first, last - first);
    t.advances = std::vector<int>(t.advances.begin() + static_cast<std::ptrdiff_t>(firstChar),
                                  t.advances.begin() + static_cast<std::ptrdiff_t>(lastChar));
    t.x = start;
}

// `advances` are the text's, as DrawFont::measure gives them.
void paintText(const LaidControl& lc, std::string_view shown, std::vector<int> advances, int x, int baseline,
               bool clip, int ox, int oy, PageDrawing& page) {
    const DrawFont& font = *lc.font;
    if (shown.empty()) return;
    if (font.micr()) {
        for (PagePolygon& g : micrGlyphs(shown, x, baseline, font.points(), font.colour())) page.items.push_back(g);
        return;
    }
    PageText t;
    t.x = x;
    t.y = baseline;
    t.text = shown;
    t.font = font.pageFont();
    t.colour = font.colour();
    t.advances = std::move(advances);
    if (clip) {
        t.clip = ReportBox{lc.box.x + ox, lc.box.y + oy, lc.box.width, std::max(lc.box.height, font.lineHeight())};
        keepInside(t);
        tellClippedText({*lc.control, shown, t.text});
        if (t.text.empty()) return;
    }
    page.items.push_back(std::move(t));
}

// One line of text placed in the control's box by its alignment.
void paintLine(const LaidControl& lc, std::string_view text, int lineTop, bool clip, int ox, int oy,
               PageDrawing& page) {
    const ReportControl& c = *lc.control;
    const DrawFont& font = *lc.font;
    const std::string shown = trimmed(text, c.align == Align::Left);
    std::vector<int> advances;
    const int w = font.measure(shown, advances);
    int x = lc.box.x;
    if (c.align == Align::Right) x += lc.box.width - w;
    if (c.align == Align::Center) x += (lc.box.width - w) / 2;
    if (c.align == Align::Decimal) {
        const std::size_t dot = shown.find('.');
        x += lc.box.width - c.decimalOffset - (dot == std::string::npos ? w : font.width(shown.substr(0, dot)));
    }
    paintText(lc, shown, std::move(advances), x + ox, lineTop + font.ascent() + oy, clip, ox, oy, page);
}

void paintControl(const LaidControl& lc, int ox, int oy, int pageNumber, PageDrawing& page) {
    const ReportControl& c = *lc.control;
    const ReportBox& b = lc.box;
    const bool clip = c.box.width > 0;
    switch (c.kind) {
        case ReportControlKind::Text:
            paintLine(lc, lc.lines.front(), b.y, clip, ox, oy, page);
            break;
        case ReportControlKind::PageNumber:
            paintLine(lc,
                      displayText(ReportValue(static_cast<long long>(pageNumber)), c.picture ? &*c.picture : nullptr),
                      b.y, clip, ox, oy, page);
            break;
        case ReportControlKind::TextBox:
            for (std::size_t k = 0; k < lc.lines.size(); ++k)
                paintLine(lc, lc.lines[k], b.y + static_cast<int>(k) * lc.font->lineHeight(), false, ox, oy, page);
            break;
        case ReportControlKind::Line:
            if (c.pen > 0)
                page.items.push_back(
                    PageLine{b.x + ox, b.y + oy, b.x + b.width + ox, b.y + b.height + oy, c.pen, c.penColour});
            break;
        case ReportControlKind::Box:
            page.items.push_back(
                PageRect{{b.x + ox, b.y + oy, b.width, b.height}, c.pen, c.pen > 0 ? c.penColour : kNoColour, c.fill});
            break;
        case ReportControlKind::Image:
            if (c.bitmap) page.items.push_back(PageBitmap{{b.x + ox, b.y + oy, b.width, b.height}, *c.bitmap});
            break;
        case ReportControlKind::CheckBox: {
            const int pen = std::max(1, c.pen);
            page.items.push_back(PageRect{{b.x + ox, b.y + oy, b.width, b.height}, pen, c.penColour, kNoColour});
            if (lc.checked) {
                const int inset = b.width / 5;
                const int x0 = b.x + ox + inset, x1 = b.x + ox + b.width - inset;
                const int y0 = b.y + oy + inset, y1 = b.y + oy + b.height - inset;
                page.items.push_back(PageLine{x0, y0, x1, y1, pen, c.penColour});
                page.items.push_back(PageLine{x0, y1, x1, y0, pen, c.penColour});
            }
            if (!c.caption.empty())
                paintText(lc, c.caption, lc.font->advances(c.caption), b.x + ox + b.width * 3 / 2,
                          b.y + oy + lc.font->ascent(), false, ox, oy, page);
            break;
        }
        case ReportControlKind::Group:
            break;
    }
}

}  // namespace

const DrawFont& FontCache::get(const ReportFont& font) {
    auto key = std::tuple{font.name, font.size, font.style.value_or(kRegular), font.colour.value_or(kBlack)};
    auto it = fonts_.find(key);
    if (it == fonts_.end()) it = fonts_.emplace(std::move(key), DrawFont(font)).first;
    return it->second;
}

LaidBand layBand(const ReportBand& band, const ReportFont& reportFont, int areaWidth, FontCache& fonts,
                 const std::function<bool(const std::string&)>& groupHidden) {
    LaidBand out;
    out.band = &band;
    out.width = band.width > 0 ? band.width : areaWidth;
    const ReportFont bandFont = band.font.over(reportFont);
    std::vector<Placed> placed;
    bool moves = false;
    for (const ReportControl& c : band.controls) {
        if (c.kind == ReportControlKind::Group || c.hidden || (!c.group.empty() && groupHidden(c.group))) continue;
        placed.push_back(place(c, fonts.get(c.font.over(bandFont)), out.width));
        moves = moves || placed.back().delta != 0;
    }
    int shift = 0;
    if (moves) {
        for (Placed& p : placed)
            for (const Placed& q : placed)
                if (q.delta != 0 && &q != &p && q.original.y + q.original.height <= p.original.y &&
                    overlapsAcross(q.original, p.original))
                    p.laid.box.y += q.delta;
        for (const Placed& q : placed) shift += q.delta;
    }
    int bottom = 0;
    for (Placed& p : placed) {
        if (p.closed) continue;
        bottom = std::max(bottom, p.laid.box.y + std::max(0, p.laid.box.height));
        out.controls.push_back(std::move(p.laid));
    }
    out.height = std::max(band.height > 0 ? band.height + shift : bottom, band.minHeight);
    return out;
}

void paintBand(const LaidBand& band, int x, int y, int pageNumber, PageDrawing& page) {
    const ReportBand& b = *band.band;
    x += b.x;
    y += b.y;
    if (b.background != kNoColour)
        page.items.push_back(PageRect{{x, y, band.width, band.height}, 0, kNoColour, b.background});
    for (const LaidControl& lc : band.controls) paintControl(lc, x, y, pageNumber, page);
}

}  // namespace rt
