#include "vlmap/frame/pdf/pdf_editor_class.h"

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "runtime/files.h"
#include "runtime/text.h"
#include "vlmap/frame/pdf/code_page.h"
#include "vlmap/frame/pdf/file_name_class.h"
#include "vlmap/frame/pdf/pdf_bookmark_class.h"

namespace vlmap {

namespace {

using kits::pdf::Document;

// A file name as the system sees it; empty when it cannot be one.
std::string systemPath(std::string_view name) {
    try {
        return rt::mapPath(name);
    } catch (const rt::FileError&) {
        return {};
    }
}

kits::pdf::Rect rect(const AnnotationPlace& p) { return {p.left, p.top, p.right, p.bottom}; }

}  // namespace

int PDFEditorClass::result(int code) {
    LASTERRORCODE = code;
    return code < 0 ? -1 : 0;
}

bool PDFEditorClass::text(std::string_view in, std::string& out) const {
    if (UNICODE) {
        out = std::string(in);
        return true;
    }
    auto converted = ToUtf8(in, CODEPAGE);
    if (!converted) return false;
    out = std::move(*converted);
    return true;
}

int PDFEditorClass::Init(bool emptyName, bool textsAreWide, std::string_view name) {
    if (PDFDOC) return fail();
    UNICODE = textsAreWide;
    std::string fileName;
    if (!emptyName && !text(name, fileName)) return fail();
    PDFDOC = std::make_unique<Document>();
    FILENAME = fileName;
    return result(kits::pdf::kOk);
}

int PDFEditorClass::ReadDocument(bool useOwnName, bool passwordOmitted, std::string_view file,
                                 std::string_view password) {
    if (!PDFDOC) return fail();
    if (!useOwnName) FILENAME = TrimBlanks(file);
    std::string name;
    if (FILENAME.empty() || !text(FILENAME, name) || (name = systemPath(name)).empty()) return fail();
    int outcome = doc()->read(name);
    if (outcome == kits::pdf::kPasswordNeeded) {
        if (!passwordOmitted) {
            const int fits = doc()->checkPassword(password);
            outcome = fits == 1 || fits == 2 ? kits::pdf::kOk : kits::pdf::kPasswordRefused;
        }
        if (outcome != kits::pdf::kPasswordRefused) outcome = doc()->finishRead();
    }
    return result(outcome);
}

int PDFEditorClass::GetPagesCount() {
    if (!PDFDOC) return fail();
    LASTERRORCODE = doc()->pageCount();
    return LASTERRORCODE;
}

int PDFEditorClass::InsertPagesTo(PDFEditorClass& source, int insertBefore, int firstPage, int lastPage) {
    if (!PDFDOC || !source.PDFDOC || firstPage < 1) return fail();
    const int sourcePages = source.doc()->pageCount();
    if (lastPage == -1) lastPage = sourcePages;
    if (lastPage > sourcePages || lastPage < firstPage) return fail();
    if (insertBefore != -1 && (insertBefore < 1 || insertBefore > doc()->pageCount())) return fail();
    return result(doc()->insertPagesFrom(*source.doc(), firstPage - 1, lastPage - 1,
                                         insertBefore == -1 ? -1 : insertBefore - 1));
}

int PDFEditorClass::DeletePages(int firstPage, int lastPage) {
    if (!PDFDOC || firstPage < 1) return fail();
    if (lastPage == -1) lastPage = doc()->pageCount();
    return result(doc()->removePages(firstPage - 1, lastPage - 1));
}

int PDFEditorClass::WriteDocument(bool useOwnName, int showCommand, int /*options: one kind of file is written*/,
                                  bool keep, std::string_view file) {
    if (!PDFDOC) return fail();
    const std::string given = useOwnName ? FILENAME : rt::CLIP(file);
    std::string name;
    if (given.empty() || !text(given, name) || (name = systemPath(name)).empty()) return fail();
    const int written = result(doc()->write(name));
    WRITEERROR = doc()->writeError();
    if (written != 0) return -1;
    // The viewer is asked while the document is still held: opening needs one.
    const int opened = OpenFile(showCommand, false, true, name, "");
    if (!keep) PDFDOC.reset();
    return opened;
}

int PDFEditorClass::WriteUpdate(std::string_view file) {
    if (!PDFDOC) return fail();
    std::string name;
    if (!text(rt::CLIP(file), name) || (name = systemPath(name)).empty()) return fail();
    const int written = result(doc()->writeUpdate(name));
    WRITEERROR = doc()->writeError();
    return written;
}

void PDFEditorClass::Release() { Clear(); }

int PDFEditorClass::SetDocumentInfo(std::string_view value, int item) {
    if (!PDFDOC || item < 0 || item > 4) return fail();
    std::string converted;
    if (!text(rt::CLIP(value), converted)) return fail();
    return result(doc()->setInfo(static_cast<kits::pdf::InfoItem>(item), converted));
}

int PDFEditorClass::SetSpecVersion(int version, int /*compatibility: not passed on*/) {
    if (!PDFDOC) return fail();
    return result(doc()->setVersion(version));
}

int PDFEditorClass::SetPageLayout(int layout) {
    if (!PDFDOC) return fail();
    return result(doc()->setPageLayout(layout));
}

int PDFEditorClass::SetPageMode(int mode) {
    if (!PDFDOC) return fail();
    return result(doc()->setPageMode(mode));
}

int PDFEditorClass::SetViewerPreferences(int preferences) {
    if (!PDFDOC) return fail();
    return result(doc()->setViewerPreferences(preferences));
}

int PDFEditorClass::Optimize(bool fonts, bool namedDestinations, bool streams) {
    if (!PDFDOC) return fail();
    if (fonts && result(doc()->optimizeFonts()) != 0) return -1;
    if (namedDestinations && result(doc()->removeNamedDestinations()) != 0) return -1;
    if (streams && result(doc()->compressStreams()) != 0) return -1;
    return result(kits::pdf::kOk);
}

int PDFEditorClass::SetSecurity(int level, int keyLength, int permissions, std::string_view ownerPassword,
                                std::string_view userPassword) {
    if (!PDFDOC) return fail();
    if (level == 3) keyLength = 256;
    if (level == 2) keyLength = 128;
    const std::string owner(rt::cutChars(rt::CLIP(ownerPassword), 255));
    const std::string user(rt::cutChars(rt::CLIP(userPassword), 255));
    return result(doc()->setSecurity(level, keyLength, permissions, owner, user));
}

int PDFEditorClass::sign(kits::pdf::SignRequest request, int page, int flags, double left, double top, double right,
                         double bottom, std::string_view reason, std::string_view location, std::string_view contact,
                         std::string_view imageFile) {
    if (!PDFDOC) return fail();
    std::string image;
    if (!text(rt::CLIP(reason), request.reason) || !text(rt::CLIP(location), request.location) ||
        !text(rt::CLIP(contact), request.contact) || !text(rt::CLIP(imageFile), image))
        return fail();
    if (!image.empty()) request.imageFile = systemPath(image);
    request.page = (page == -1 ? doc()->pageCount() : page) - 1;
    request.flags = flags;
    request.rect = {left, top, right, bottom};
    return result(doc()->sign(request));
}

int PDFEditorClass::SignDocument(int certificate, int page, int flags, double left, double top, double right,
                                 double bottom, std::string_view reason, std::string_view location,
                                 std::string_view contact, std::string_view imageFile) {
    kits::pdf::SignRequest request;
    request.installedCertificate = certificate;
    return sign(request, page, flags, left, top, right, bottom, reason, location, contact, imageFile);
}

int PDFEditorClass::SignDocumentUsingPFX(int page, int flags, double left, double top, double right, double bottom,
                                         std::string_view certificateFile, std::string_view password,
                                         std::string_view reason, std::string_view location,
                                         std::string_view contact, std::string_view imageFile) {
    kits::pdf::SignRequest request;
    std::string file;
    if (!text(rt::CLIP(certificateFile), file) || !text(rt::CLIP(password), request.password)) return fail();
    request.certificateFile = systemPath(file);
    return sign(request, page, flags, left, top, right, bottom, reason, location, contact, imageFile);
}

int PDFEditorClass::PlaceContents(std::string_view overlayFile, std::string_view password, int pattern,
                                  int alignment) {
    if (!PDFDOC) return fail();
    const int pages = doc()->pageCount();
    if (pages < 1) return fail();
    PDFEditorClass overlay;
    overlay.Init(true, UNICODE, "");
    overlay.CODEPAGE = CODEPAGE;
    if (overlay.ReadDocument(false, rt::CLIP(password).empty(), overlayFile, password) != 0)
        return fail(overlay.LASTERRORCODE);
    const int overlayPages = overlay.doc()->pageCount();
    if (overlayPages < 1) return fail();
    if (overlayPages >= pages) pattern = 0;
    std::vector<kits::pdf::OverlayPlacement> placements;
    switch (pattern) {
    case 0:
        for (int n = 0; n < std::min(pages, overlayPages); ++n) placements.push_back({n, n, alignment});
        break;
    case 1:
        for (int n = 0; n < pages; ++n) placements.push_back({n, std::min(n, overlayPages - 1), alignment});
        break;
    case 2:
        for (int n = 0; n < pages; ++n) placements.push_back({n, n % overlayPages, alignment});
        break;
    default:
        return fail();
    }
    return result(doc()->placeContents(*overlay.doc(), placements));
}

int PDFEditorClass::AddWatermark(const kits::pdf::Watermark& description) {
    if (!PDFDOC) return fail();
    return result(doc()->addWatermark(description));
}

std::string PDFEditorClass::WatermarkFontName(std::string_view font) {
    static constexpr const char* kStandard[] = {
        "Courier New Bold", "Courier New Italic",     "Courier New Bold Italic", "Helvetica",
        "Helvetica Bold",   "Helvetica Italic",       "Helvetica Bold Italic",   "Times New Roman",
        "Times New Roman Bold", "Times New Roman Italic", "Times New Roman Bold Italic", "Symbol",
        "Zapf Dingbats"};
    const std::string trimmed = TrimBlanks(font);
    if (!rt::NUMERIC(trimmed)) return trimmed;
    const long number = std::strtol(trimmed.c_str(), nullptr, 10);
    if (number == 0) return trimmed;
    return number >= 1 && number <= 13 ? kStandard[number - 1] : "Arial";
}

namespace {

// The parts both kinds of watermark share.
kits::pdf::Watermark watermark(int page, int opacity, double vOffset, double hOffset, int alignment, int order,
                               int placement, int angle) {
    kits::pdf::Watermark w;
    w.angle = angle;
    w.align = alignment;
    w.hOffset = hOffset;
    w.vOffset = vOffset;
    w.opacity = opacity;
    w.order = order;
    w.placement = placement;
    w.firstPage = w.lastPage = page - 1;
    return w;
}

}  // namespace

int PDFEditorClass::AddTextWatermark(int textMode, long color, int angle, int page, int opacity, double vOffset,
                                     double hOffset, int alignment, int order, int placement, double lineWidth,
                                     int fontSize, std::string_view font, std::string_view text) {
    if (!PDFDOC) return fail();
    kits::pdf::Watermark w = watermark(page, opacity, vOffset, hOffset, alignment, order, placement, angle);
    w.type = kits::pdf::Watermark::Text;
    w.fontName = WatermarkFontName(font);
    w.fontSize = fontSize;
    w.textMode = textMode;
    w.lineWidth = lineWidth;
    w.fillColor = static_cast<std::uint32_t>(color);
    w.strokeColor = 0;
    if (!this->text(rt::CLIP(text), w.text)) return fail();
    return AddWatermark(w);
}

int PDFEditorClass::AddImageWatermark(int imagePage, int width, int height, int page, int opacity, double vOffset,
                                      double hOffset, int alignment, int order, int placement, int angle,
                                      bool keepAspect, std::string_view imageFile) {
    if (!PDFDOC) return fail();
    kits::pdf::Watermark w = watermark(page, opacity, vOffset, hOffset, alignment, order, placement, angle);
    w.type = kits::pdf::Watermark::Image;
    std::string file;
    if (!text(rt::CLIP(imageFile), file)) return fail();
    w.imageFile = systemPath(file);
    w.imagePage = imagePage - 1;
    w.imageWidth = width;
    w.imageHeight = height;
    w.keepAspect = keepAspect;
    return AddWatermark(w);
}

int PDFEditorClass::insertBookmarks(const std::vector<BookmarkEntry>& entries, std::size_t& next, int parent,
                                    int position) {
    constexpr int kAnsiTitle = 125, kWideTitle = 126, kDestination = 32;
    const auto levelAt = [&](std::size_t i) { return i < entries.size() ? std::labs(entries[i].TREELEVEL) : 0L; };
    const long level = levelAt(next);
    while (next < entries.size()) {
        const BookmarkEntry& entry = entries[next];
        kits::pdf::Bookmark item;
        item.mask = UNICODE ? kWideTitle : kAnsiTitle;
        if (entry.DEST.PAGENUMBER < 1) item.mask &= ~kDestination;
        if (!text(entry.TITLE, item.title)) return fail();
        item.open = entry.BOPEN != 0;
        item.style = static_cast<int>(entry.STYLE);
        item.color = static_cast<std::uint32_t>(entry.COLOR);
        item.destination = {static_cast<int>(entry.DEST.DESTTYPE), static_cast<int>(entry.DEST.MASK),
                            static_cast<int>(entry.DEST.PAGENUMBER - 1), entry.DEST.LEFT, entry.DEST.TOP,
                            entry.DEST.RIGHT, entry.DEST.BOTTOM, entry.DEST.ZOOM};
        item.url = entry.DEST.URL;
        ++next;
        if (levelAt(next) < level && position != kits::pdf::kFirstChild) position = kits::pdf::kLastChild;
        int added = 0;
        if (result(doc()->insertBookmark(parent, position, item, added)) != 0) return -1;
        position = added;
        // Deeper entries go under this one: the first run of them first, any
        // later run (after an entry between the two levels) after it.
        for (int childPosition = kits::pdf::kFirstChild; levelAt(next) > level; childPosition = kits::pdf::kLastChild)
            if (insertBookmarks(entries, next, added, childPosition) != 0) return -1;
        if (levelAt(next) < level) break;
    }
    return 0;
}

int PDFEditorClass::SetBookmarks(const std::vector<BookmarkEntry>& bookmarks) {
    if (!PDFDOC) return fail();
    if (bookmarks.empty()) return result(kits::pdf::kOk);
    if (result(doc()->deleteAllBookmarks()) != 0) return -1;
    std::size_t next = 0;
    while (next < bookmarks.size())
        if (insertBookmarks(bookmarks, next, 0, kits::pdf::kLastAtTop) != 0) return -1;
    return result(kits::pdf::kOk);
}

int PDFEditorClass::SetAnnotsInfo(const AnnotationLook& look) {
    if (!PDFDOC) return fail();
    return setLook(look);
}

int PDFEditorClass::setLook(const AnnotationLook& look) {
    kits::pdf::Look kitLook;
    kitLook.opacity = look.opacity / 255.0;
    kitLook.color = static_cast<std::uint32_t>(look.color);
    kitLook.flags = static_cast<int>(look.flags);
    kitLook.borderWidth = look.borderWidth;
    kitLook.borderType = static_cast<int>(look.borderType);
    kitLook.dashCount = static_cast<int>(look.dashCount);
    kitLook.dashArray = static_cast<int>(look.dashArray);
    return result(doc()->setAnnotationLook(kitLook));
}

int PDFEditorClass::AddTextAnnotation(const AnnotationPlace& place, const AnnotationLook& look,
                                      std::string_view title, std::string_view contents, int type) {
    std::string t, c;
    if (!PDFDOC || !text(rt::CLIP(title), t) || !text(rt::CLIP(contents), c) || setLook(look) != 0)
        return fail();
    return result(doc()->addTextAnnotation(place.page - 1, rect(place), t, c, type));
}

int PDFEditorClass::AddLink(const AnnotationPlace& place, const AnnotationLook& look, std::string_view url) {
    if (!PDFDOC || setLook(look) != 0) return fail();
    return result(doc()->addLink(place.page - 1, rect(place), rt::CLIP(url)));
}

int PDFEditorClass::AddLineAnnotation(const AnnotationPlace& place, const AnnotationLook& look,
                                      std::string_view title, std::string_view contents, long startX, long startY,
                                      int startStyle, long endX, long endY, int endStyle, long interiorColor) {
    std::string t, c;
    if (!PDFDOC || !text(rt::CLIP(title), t) || !text(rt::CLIP(contents), c) || setLook(look) != 0)
        return fail();
    return result(doc()->addLineAnnotation(place.page - 1, rect(place), t, c, startX, startY, endX, endY, startStyle,
                                           endStyle, static_cast<std::uint32_t>(interiorColor)));
}

int PDFEditorClass::AddLaunchAction(const AnnotationPlace& place, const AnnotationLook& look, std::string_view file,
                                    std::string_view parameters, int operation) {
    std::string f, p;
    if (!PDFDOC || !text(rt::CLIP(file), f) || !text(rt::CLIP(parameters), p) || setLook(look) != 0)
        return fail();
    return result(doc()->addLaunchAction(place.page - 1, rect(place), f, p, operation));
}

int PDFEditorClass::AddGotoAction(const AnnotationPlace& place, const AnnotationLook& look, int page, int mode,
                                  double v1, double v2, double v3, double v4) {
    if (!PDFDOC || setLook(look) != 0) return fail();
    // The four values in the order the destination kind reads them.
    kits::pdf::Destination d{mode, 62, page - 1, v1, v2, v3, v4, 0};
    if (mode == kits::pdf::kXYZ) d = {mode, 2 | 4 | 32, page - 1, v1, v2, 0, 0, v3};
    if (mode == kits::pdf::kFitH || mode == kits::pdf::kFitBH) d.top = v1;
    if (mode == kits::pdf::kFitR) d = {mode, 30, page - 1, v1, v4, v3, v2, 0};
    return result(doc()->addGotoAction(place.page - 1, rect(place), d));
}

int PDFEditorClass::Add3DAnnotation(const AnnotationPlace& place, const AnnotationLook& look, std::string_view dataFile,
                                    std::string_view viewName, const std::array<double, 12>& cameraToWorld,
                                    double centreOfOrbit, double fieldOfView, long background, long option,
                                    std::string_view alternateImage) {
    std::string file, name, image;
    if (!PDFDOC || !text(rt::CLIP(dataFile), file) || !text(rt::CLIP(viewName), name) ||
        !text(rt::CLIP(alternateImage), image) || file.empty())
        return fail();
    std::ifstream in(systemPath(file), std::ios::binary);
    const std::vector<std::uint8_t> data{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (!in.good() && !in.eof()) return fail();
    if (data.empty() || setLook(look) != 0) return fail();
    return result(doc()->add3DAnnotation(place.page - 1, rect(place), data, std::string(rt::cutChars(name, 256)),
                                         cameraToWorld, centreOfOrbit, fieldOfView,
                                         static_cast<std::uint32_t>(background), static_cast<int>(option),
                                         image.empty() ? image : systemPath(image)));
}

}  // namespace vlmap
