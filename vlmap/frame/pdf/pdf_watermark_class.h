#pragma once
// The watermarks a PDF run applies: descriptions, and placements of one-page
// watermarks on the pages where their markers were found.

#include <string>
#include <vector>

namespace vlmap {

class PDFEditorClass;

struct WatermarkEntry {
    std::string DESCRIPTION;  // up to 40 characters
    int WMKTYPE = 0;          // 0 text, 1 image
    long PLACETYPE = 0;       // 5 = one page
    int ORDERTYPE = 0;
    long OPACITY = 0;
    long ALIGN = 0;
    double HOFFSET = 0, VOFFSET = 0;
    long PAGENO = 0;          // one-page watermarks: -1 last page, 0 not yet placed
    std::string FONTNAME;     // a font number or name
    long FONTSIZE = 0;
    long TEXTMODE = 0;
    double LINEWIDTH = 0;
    long COLOR = 0;
    long IMAGEPAGE = 0, IMAGEWIDTH = 0, IMAGEHEIGHT = 0, KEEPASPECT = 0, ANGLE = 0;
    std::string NAMETEXT;     // the text, or the image file
};

class PDFWatermarkClass {
public:
    static constexpr long kOnePage = 5;

    std::vector<WatermarkEntry> WMQ;
    std::vector<WatermarkEntry> OUTPUTQ;

    void Init() { WMQ.clear(), OUTPUTQ.clear(); }
    void Kill() { WMQ.clear(), OUTPUTQ.clear(); }
    long Records() const { return static_cast<long>(WMQ.size()); }
    // Places one-page watermark `index` (from 1) on a page as well.
    void SetPlacement(long index, long page);
    int Apply(PDFEditorClass& editor);
};

}  // namespace vlmap
