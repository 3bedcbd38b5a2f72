#pragma once
// The annotations, links and actions a PDF run adds: annotations on fixed
// pages, and placements of annotations where their markers were found.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "vlmap/frame/pdf/pdf_editor_class.h"

namespace vlmap {

struct AnnotationEntry {
    enum Kind : long { k3D = 1, kGoto = 2, kLaunch = 3, kLine = 4, kLink = 5, kText = 6 };

    std::string ANNOID;  // up to 20 characters
    long ANNOTYPE = 0;
    std::string PSZTITLE, PSZANNOT;
    AnnotationPlace place;  // PAGENO (0 = placed only by markers, -1 = last page) and RECT_GRP
    AnnotationLook look;    // INFO_GRP
    // ANN3D_GRP
    long DWANNOTOPTION = 0;
    std::string V3DFILENAME, V3DEXTNAME, ALTIMAGE;
    std::array<double, 12> V3DC2W{};
    double V3DCO = 0, V3DFOV = 0;
    long V3DBACKCOLOR = 0;
    // GOTO_GRP
    long PAGE = 0, MODE = 0;
    double V1 = 0, V2 = 0, V3 = 0, V4 = 0;
    // LAUNCH_GRP
    std::string LPSZFILENAME, LPSZPARAMS;
    long OPER = 0;
    // LINE_GRP
    long PSTARTX = 0, PSTARTY = 0, SENDSTYLE = 0, PENDX = 0, PENDY = 0, EENDSTYLE = 0, CINTERIOR = 0;
    // LINK_GRP
    std::string LPSZURL;
    // TEXT_GRP
    long TYPE = 0;
};

struct AnnotationPlacement {
    long PINDEX = 0;  // the annotation's number in ANNOTQ
    long PAGENO = 0;
    double PLEFT = 0, PTOP = 0;  // 0 = the annotation's own
};

class PDFAnnotationClass {
public:
    virtual ~PDFAnnotationClass() = default;

    std::vector<AnnotationEntry> ANNOTQ;
    std::vector<AnnotationPlacement> OUTPUTQ;
    struct Info {
        double M_OPACITY = 1;
        long M_COLOR = 0, M_FLAGS = 0;
        double M_WIDTH = 0;
        long M_TYPE = 0, M_DASHCOUNT = 0, M_DASHARRAY = 0;
    } PINFO;

    void Init() { ANNOTQ.clear(), OUTPUTQ.clear(); }
    void Kill() { ANNOTQ.clear(), OUTPUTQ.clear(); }
    long Records() const { return static_cast<long>(ANNOTQ.size()); }
    int SetInfo(int opacity, long color, long flags, long dashArray, long dashCount, long borderType,
                double borderWidth);

    virtual void Add3DAnnotation(const AnnotationPlace& place, const AnnotationLook& look, long option,
                                 std::string_view dataFile, std::string_view viewName,
                                 const std::array<double, 12>& cameraToWorld, double centreOfOrbit,
                                 double fieldOfView, long background, std::string_view altImage);
    virtual void AddGotoAction(const AnnotationPlace& place, const AnnotationLook& look, long page, long mode,
                               double v1, double v2, double v3, double v4);
    virtual void AddLaunchAction(const AnnotationPlace& place, const AnnotationLook& look, std::string_view file,
                                 std::string_view parameters, long operation);
    virtual void AddLineAnnotation(const AnnotationPlace& place, const AnnotationLook& look, std::string_view title,
                                   std::string_view contents, long startX, long startY, long startStyle, long endX,
                                   long endY, long endStyle, long interiorColor);
    virtual void AddLink(const AnnotationPlace& place, const AnnotationLook& look, std::string_view url);
    virtual void AddTextAnnotation(const AnnotationPlace& place, const AnnotationLook& look, std::string_view title,
                                   std::string_view contents, long type);

    // Places annotation `index` (from 1) on a page as well, at (x, y) when given.
    void SetPlacement(long index, long page, double x, double y);
    int Apply(PDFEditorClass& editor);

private:
    void add(AnnotationEntry entry, long kind, const AnnotationPlace& place, const AnnotationLook& look);
};

}  // namespace vlmap
