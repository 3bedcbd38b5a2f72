#include "vlmap/frame/pdf/pdf_watermark_class.h"

#include "vlmap/frame/pdf/pdf_editor_class.h"

namespace vlmap {

namespace {

void add(PDFEditorClass& editor, const WatermarkEntry& w, long page) {
    if (w.WMKTYPE == 0)
        editor.AddTextWatermark(w.TEXTMODE, w.COLOR, w.ANGLE, page, w.OPACITY, w.VOFFSET, w.HOFFSET, w.ALIGN, w.ORDERTYPE,
                                w.PLACETYPE, w.LINEWIDTH, w.FONTSIZE, w.FONTNAME, w.NAMETEXT);
    else if (w.WMKTYPE == 1)
        editor.AddImageWatermark(w.IMAGEPAGE, w.IMAGEWIDTH, w.IMAGEHEIGHT, page, w.OPACITY, w.VOFFSET, w.HOFFSET,
                                 w.ALIGN, w.ORDERTYPE, w.PLACETYPE, w.ANGLE, w.KEEPASPECT != 0, w.NAMETEXT);
}

}  // namespace

void PDFWatermarkClass::SetPlacement(long index, long page) {
    if (index < 1 || index > Records() || WMQ[index - 1].PLACETYPE != kOnePage) return;
    WatermarkEntry placed = WMQ[index - 1];
    placed.PAGENO = page;
    OUTPUTQ.push_back(placed);
}

int PDFWatermarkClass::Apply(PDFEditorClass& editor) {
    const auto pageOf = [&](long page) { return page == -1 ? static_cast<long>(editor.GetPagesCount()) : page; };
    for (const WatermarkEntry& w : WMQ) {
        if (w.PLACETYPE == kOnePage && w.PAGENO == 0) continue;
        add(editor, w, w.PLACETYPE == kOnePage ? pageOf(w.PAGENO) : 0);
    }
    for (const WatermarkEntry& w : OUTPUTQ) add(editor, w, pageOf(w.PAGENO));
    return 0;
}

}  // namespace vlmap
