#include "vlmap/frame/pdf/pdf_creator_class.h"

#include "runtime/files.h"
#include "runtime/text.h"
#include "vlmap/frame/pdf/file_name_class.h"

namespace vlmap {

int PDFCreatorClass::NewDocument(bool emptyName, std::string_view name) {
    if (PDFDOC) return fail();
    PDFDOC = std::make_unique<kits::pdf::Creator>();
    SetDefaultAnnotsInfo(255, 0xFF0000, 0, 0, 0, 4, 1);
    FILENAME = emptyName ? std::string() : TrimBlanks(name);
    PTRIMAGEARRAY.clear();
    IMAGECOUNT = 0;
    LASTPAGEID = 0;
    return result(kits::pdf::kOk);
}

void PDFCreatorClass::Release() {
    PTRIMAGEARRAY.clear();
    IMAGECOUNT = 0;
    LASTPAGEID = 0;
    Clear();
}

int PDFCreatorClass::SetDefaultAnnotsInfo(int opacity, long color, long flags, long dashArray, long dashCount,
                                          long borderType, double borderWidth) {
    return SetAnnotsInfo({opacity / 255.0, color, flags, borderWidth, borderType, dashCount, dashArray});
}

int PDFCreatorClass::SetAnnotsInfo(const AnnotsInfo& info) {
    if (!PDFDOC) return fail();
    ANNOTSINFO = info;
    return result(kits::pdf::kOk);
}

int PDFCreatorClass::SetCompression(long, long, long, long, long, long, long) {
    if (!PDFDOC) return fail();
    return result(kits::pdf::kOk);
}

int PDFCreatorClass::EnableLinkAnalyzer(bool on) {
    if (!PDFDOC) return fail();
    doc()->setLinkWebAddresses(on);
    return result(kits::pdf::kOk);
}

int PDFCreatorClass::SetEmbeddingOptions(int allow, int force, int unicode) {
    const auto flag = [](int v) { return v == 0 || v == 1; };
    if (!PDFDOC || !flag(allow) || !flag(force) || !flag(unicode)) return fail();
    return result(kits::pdf::kOk);
}

int PDFCreatorClass::ClearNoEmbedList() {
    if (!PDFDOC) return fail();
    return result(kits::pdf::kOk);
}

int PDFCreatorClass::SetFontEmbedding(std::string_view fontName, int embeddingType) {
    if (!PDFDOC || TrimBlanks(fontName).empty() || (embeddingType != 1 && embeddingType != 2)) return fail();
    return result(kits::pdf::kOk);
}

int PDFCreatorClass::AddImage(std::string_view pageFile) {
    if (!PDFDOC) return fail();
    IMAGECOUNT = 0;
    PTRIMAGEARRAY.clear();
    doc()->releaseImages();
    std::string path;
    try {
        path = rt::mapPath(rt::CLIP(pageFile));
    } catch (const rt::FileError&) {
        return fail();
    }
    const int count = doc()->loadImages(path, PTRIMAGEARRAY);
    if (count <= 0) {
        PTRIMAGEARRAY.clear();
        return result(count < 0 ? count : kits::pdf::kFailed);
    }
    IMAGECOUNT = count;
    return result(kits::pdf::kOk);
}

int PDFCreatorClass::GetImage(int index) const {
    return index >= 1 && index <= static_cast<int>(PTRIMAGEARRAY.size()) ? PTRIMAGEARRAY[index - 1] : -1;
}

int PDFCreatorClass::SetPageSize(int orientation, int units, double width, double height, double lrMargin,
                                 double tbMargin) {
    if (!PDFDOC) return fail();
    if ((orientation != 0 && orientation != 1) || !(width > 0) || !(height > 0) || lrMargin < 0 || tbMargin < 0)
        return fail();
    PAGEORIENTATION = orientation == 1;
    const double factor = units == kThousandths ? 72.0 / 1000 : units == kMillimetres ? 72.0 / 25.4 : 1.0;
    if (units == kThousandths || units == kMillimetres || units == kPoints) {
        PAGEWIDTH = width * factor;
        PAGEHEIGHT = height * factor;
        PAGELRMARGIN = lrMargin * factor;
        PAGETBMARGIN = tbMargin * factor;
    }
    PAGEINIT = true;
    return result(kits::pdf::kOk);
}

int PDFCreatorClass::NewPage() {
    if (!PDFDOC || !PAGEINIT) return fail();
    const double w = PAGEORIENTATION ? PAGEHEIGHT : PAGEWIDTH;
    const double h = PAGEORIENTATION ? PAGEWIDTH : PAGEHEIGHT;
    int page = 0;
    if (result(doc()->addPage(w, h, page)) != 0) return -1;
    LASTPAGEID = page;
    return 0;
}

int PDFCreatorClass::AddPage(int orientation, int units, double width, double height, double lrMargin,
                             double tbMargin) {
    if (SetPageSize(orientation, units, width, height, lrMargin, tbMargin) != 0) return -1;
    return NewPage();
}

int PDFCreatorClass::PlaceImage(int index, double height, double width, double y, double x) {
    if (!PDFDOC || LASTPAGEID == 0 || x < 0 || y < 0 || index < 1 || index > IMAGECOUNT) return fail();
    if (WINCOMPATY) y = height - y;
    return result(doc()->placeImage(LASTPAGEID, GetImage(index), x, y, width, height));
}

int PDFCreatorClass::EndPage() {
    if (!PDFDOC || !PAGEINIT) return fail();
    return result(doc()->endPage(LASTPAGEID));
}

int PDFCreatorClass::StreamTo(std::string_view file) {
    if (!PDFDOC) return fail();
    try {
        return result(doc()->streamTo(rt::mapPath(rt::CLIP(file))));
    } catch (const rt::FileError&) {
        return fail();
    }
}

int PDFCreatorClass::WriteDocument(bool useOwnName, int /*options: one kind of file is written*/, int showCommand,
                                   std::string_view file) {
    if (!PDFDOC) return fail();
    const std::string name = useOwnName ? FILENAME : rt::CLIP(file);
    if (name.empty()) return fail();
    std::string path;
    try {
        path = rt::mapPath(name);
    } catch (const rt::FileError&) {
        return fail();
    }
    const int written = result(doc()->write(path));
    WRITEERROR = doc()->writeError();
    if (written != 0) return -1;
    return OpenFile(showCommand, false, true, path, "");
}

}  // namespace vlmap
