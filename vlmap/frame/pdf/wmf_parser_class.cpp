#include "vlmap/frame/pdf/wmf_parser_class.h"

#include <optional>

#include "runtime/files.h"
#include "runtime/report/page_files.h"
#include "runtime/report/wmf_file.h"
#include "runtime/text.h"
#include "runtime/windows1252.h"

namespace vlmap {

namespace {

namespace wmf = rt::wmf;

constexpr std::size_t kTextWidth = 511;
constexpr std::size_t kFileNameWidth = 270;
constexpr std::size_t kTextWithRect = 2048, kTextWithoutRect = 2056;  // longest text of a text record

// Where a text lies in the file: its offset and length in bytes.
struct Span {
    std::size_t at = 0, length = 0;
};

// One text record: its position, its text bytes and, when the page file
// carries it, the same text in UTF-8 just before it.
struct TextRecord {
    long x = 0, y = 0;
    Span bytes;
    std::optional<Span> utf8;
};

std::optional<TextRecord> textRecord(const wmf::Record& r, std::optional<Span> utf8) {
    const std::uint16_t options = r.u16(3);
    const bool hasRect = (options & 6) != 0;
    const std::size_t textAt = hasRect ? 16 : 8;
    if (r.params.size() < textAt) return std::nullopt;
    const std::size_t count =
        std::min<std::size_t>({r.u16(2), r.params.size() - textAt, hasRect ? kTextWithRect : kTextWithoutRect});
    const std::size_t paramsAt = r.offset + wmf::kRecordHeaderSize;
    return TextRecord{r.i16(1), r.i16(0), {paramsAt + textAt, count}, utf8};
}

// The UTF-8 text of a comment record of the page file, if it is one.
std::optional<Span> utf8Span(const wmf::Record& r) {
    const auto text = wmf::utf8Comment(r);
    if (!text) return std::nullopt;
    return Span{r.offset + wmf::kRecordHeaderSize + std::size_t(text->data() - r.params.data()), text->size()};
}

}  // namespace

void WMFParserClass::Init() {
    WMFMARKQ.clear();
    WMFOBJQ.clear();
    LASTINDEX = 0;
    PARSEALL = false;
}

void WMFParserClass::Kill() {
    WMFMARKQ.clear();
    WMFOBJQ.clear();
}

int WMFParserClass::Parse(std::string_view pageFile, long pageNo, double& width, double& height,
                          double& topBottomMargin, double& leftRightMargin) {
    std::string path;
    try {
        path = rt::mapPath(pageFile);
    } catch (const rt::FileError&) {
        return -1;
    }
    std::optional<std::vector<std::uint8_t>> read = rt::pageBytes(path);
    if (!read) return -1;
    std::vector<std::uint8_t>& file = *read;
    const auto header = wmf::readPlaceableHeader(file);
    if (!header) return -1;
    if (width == 0.0 && header->unitsPerInch) width = header->widthPoints();
    if (height == 0.0 && header->unitsPerInch) height = header->heightPoints();
    topBottomMargin = leftRightMargin = 0.0;
    if (WMFMARKQ.empty() && !PARSEALL) return 0;

    const auto addMark = [&](WmfObject object, const TextRecord& t) {
        object.PAGENO = pageNo;
        if (header->unitsPerInch) {
            object.XPOS = (t.x + header->left) * 72.0 / header->unitsPerInch + leftRightMargin;
            object.YPOS = height - (t.y + header->top) * 72.0 / header->unitsPerInch - topBottomMargin;
        }
        object.TOPMARGIN = topBottomMargin;
        object.LEFTMARGIN = leftRightMargin;
        object.PAGEWIDTH = width;
        object.PAGEHEIGHT = height;
        WMFOBJQ.push_back(std::move(object));
    };

    bool changed = false;
    std::optional<Span> utf8;
    wmf::RecordReader reader(file);
    while (const auto r = reader.next()) {
        if (r->function == wmf::kEscape) {
            utf8 = utf8Span(*r);
            continue;
        }
        if (r->function != wmf::kExtTextOut) {
            utf8.reset();
            continue;
        }
        const auto t = textRecord(*r, utf8);
        utf8.reset();
        if (!t) continue;
        const auto bytesOf = [&](Span s) { return std::string(file.begin() + s.at, file.begin() + s.at + s.length); };
        const std::string text = t->utf8 ? bytesOf(*t->utf8) : rt::fromWindows1252(bytesOf(t->bytes));

        if (PARSEALL) {
            WmfObject object;
            object.TEXTFIELD = std::string(rt::cutChars(rt::CLIP(text), kTextWidth));
            addMark(object, *t);
            continue;
        }
        const auto marker = std::find_if(WMFMARKQ.begin(), WMFMARKQ.end(), [&](const WmfMarker& m) {
            return !m.MARKER.empty() && text.compare(0, m.MARKER.size(), m.MARKER) == 0;
        });
        if (marker == WMFMARKQ.end()) continue;
        const std::string clipped = rt::CLIP(marker->MARKER);
        const std::string rest = text.substr(std::min(clipped.size(), text.size()));
        WmfObject object;
        object.OBJTYPE = marker->TYPE;
        object.MARKER = marker->MARKER;
        object.USER = marker->USER;
        object.TEXTFIELD = std::string(rt::cutChars(rt::CLIP(rest), kTextWidth));
        if (marker->TYPE == 4)
            LASTFILENAME = std::string(rt::cutChars(object.TEXTFIELD, kFileNameWidth));
        else
            addMark(object, *t);

        // The marker leaves the page: a watermark anchor keeps the rest of
        // its text, every other marker goes whole.
        const auto blank = [&](Span s, std::size_t markerBytes) {
            std::string kept = marker->TYPE == 3 ? bytesOf(s).substr(std::min(markerBytes, s.length)) : "";
            kept.resize(s.length, ' ');  // by bytes: the text's place in the file
            std::copy(kept.begin(), kept.end(), file.begin() + s.at);
        };
        blank(t->bytes, clipped.size());
        if (t->utf8) blank(*t->utf8, clipped.size());
        changed = true;
    }
    if (changed) rt::replacePageBytes(path, file);
    return 0;
}

std::string WMFParserClass::GetLastFileName() const { return rt::CLIP(LASTFILENAME); }

int WMFParserClass::GetMark(long index, long& kind, long& page, std::string& text, std::size_t textSize,
                            long& number, double& y, double& x) {
    if (index < 1 || index > MarkCount()) return -1;
    LASTINDEX = index;
    const WmfObject& o = WMFOBJQ[index - 1];
    kind = o.OBJTYPE;
    page = o.PAGENO;
    text = std::string(rt::cutChars(o.TEXTFIELD, textSize));
    number = o.USER;
    y = o.YPOS;
    x = o.XPOS;
    return 0;
}

}  // namespace vlmap
