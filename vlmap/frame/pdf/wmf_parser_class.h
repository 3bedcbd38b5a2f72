#pragma once
// Reading one page file of a report before it becomes a PDF page: the page
// size from the placeable header and, when markers are registered, the
// marker texts on the page. A found marker is noted (kind, number, text,
// position) for the finishing step and blanked on the page, so the page
// converted afterwards no longer shows it.
//
// Marker kinds: 1 bookmark title, 2 annotation anchor, 3 watermark anchor,
// 4 output file name.

#include <string>
#include <string_view>
#include <vector>

namespace vlmap {

struct WmfMarker {
    long TYPE = 0;
    long USER = 0;        // a number handed through
    std::string MARKER;   // the text that starts a marker, up to 20 characters
};

struct WmfObject {
    long OBJTYPE = 0;     // the marker's kind; 0 with PARSEALL
    long PAGENO = 0;      // page number within the output file
    double XPOS = 0, YPOS = 0;  // points, origin at the page's lower left corner
    double TOPMARGIN = 0, LEFTMARGIN = 0, PAGEWIDTH = 0, PAGEHEIGHT = 0;
    long USER = 0;
    std::string MARKER;
    std::string TEXTFIELD;  // the text after the marker, up to 511 characters
};

class WMFParserClass {
public:
    std::vector<WmfMarker> WMFMARKQ;
    std::vector<WmfObject> WMFOBJQ;
    long LASTINDEX = 0;
    bool PARSEALL = false;
    std::string LASTFILENAME;

    void Init();
    void Reset() { WMFMARKQ.clear(); }
    void Kill();

    // Reads a page file: a width or height of 0 is taken from the file, both
    // margins become 0, and the markers on the page are collected. -1 when
    // the file is not a placeable metafile (the sizes stay as they were).
    int Parse(std::string_view pageFile, long pageNo, double& width, double& height, double& topBottomMargin,
              double& leftRightMargin);
    std::string GetLastFileName() const;
    long MarkCount() const { return static_cast<long>(WMFOBJQ.size()); }
    int GetMark(long index, long& kind, long& page, std::string& text, std::size_t textSize, long& number,
                double& y, double& x);
};

}  // namespace vlmap
