#pragma once
// The PDF creator: opens a kit document, takes the compression, font and
// annotation settings, loads a page file as images, adds a page per image,
// places the image and writes the document (a temporary file of the PDF
// writer).
//
// Every operation stores its outcome in LASTERRORCODE and answers 0, or -1
// on failure; every operation but NewDocument needs an open document.

#include <string_view>
#include <vector>

#include "kits/pdf/creator.h"
#include "vlmap/frame/pdf/pdf_base_class.h"

namespace vlmap {

class PDFCreatorClass : public PDFBaseClass {
public:
    // Unit codes of page sizes.
    static constexpr int kMillimetres = 31772;
    static constexpr int kThousandths = 31773;
    static constexpr int kPoints = 31774;

    std::vector<int> PTRIMAGEARRAY;  // image identifiers of the last load
    bool PAGEINIT = false;           // a page size is set
    bool PAGEORIENTATION = false;    // landscape
    double PAGEWIDTH = 0, PAGEHEIGHT = 0, PAGELRMARGIN = 0, PAGETBMARGIN = 0;  // points
    int LASTPAGEID = 0;              // the kit's current page; 0 = none

    // The annotation defaults: opacity (0 to 1), colour, flags, border width,
    // border type, dash count and dash array. The pages this creator draws
    // carry no annotations of their own; the defaults are kept for the
    // callers that set them.
    struct AnnotsInfo {
        double opacity = 1;
        long color = 0, flags = 0;
        double borderWidth = 0;
        long borderType = 0, dashCount = 0, dashArray = 0;
    } ANNOTSINFO;

    virtual int NewDocument(bool emptyName, std::string_view name);
    void Release() override;

    int SetDefaultAnnotsInfo(int opacity, long color, long flags, long dashArray, long dashCount, long borderType,
                             double borderWidth);
    int SetAnnotsInfo(const AnnotsInfo& info);
    // The kit compresses page contents and fonts always; the values choose
    // nothing further, so they are checked for a document and accepted.
    int SetCompression(long apply, long text, long ascii, long monochromeMethod, long indexedMethod,
                       long jpegQuality, long colorMethod);
    int EnableLinkAnalyzer(bool on);
    // Fonts are always embedded (as subsets of the shipped fonts); the
    // embedding settings are checked and accepted.
    int SetEmbeddingOptions(int allow, int force, int unicode);
    int ClearNoEmbedList();
    int SetFontEmbedding(std::string_view fontName, int embeddingType);

    int AddImage(std::string_view pageFile);
    int GetImage(int index) const;  // the identifier of image `index` (from 1), -1 when out of range

    int SetPageSize(int orientation, int units, double width, double height, double lrMargin, double tbMargin);
    int NewPage();
    int AddPage(int orientation, int units, double width, double height, double lrMargin, double tbMargin);
    int PlaceImage(int index, double height, double width, double y, double x);
    int EndPage();

    // Before the first page: the pages go into `file` as they end, so the
    // document is never held whole; WriteDocument then names the same file.
    int StreamTo(std::string_view file);
    int WriteDocument(bool useOwnName, int options, int showCommand, std::string_view file);

private:
    kits::pdf::Creator* doc() const { return static_cast<kits::pdf::Creator*>(PDFDOC.get()); }
    int result(int code) {
        LASTERRORCODE = code;
        return code < 0 ? -1 : 0;
    }
};

}  // namespace vlmap
