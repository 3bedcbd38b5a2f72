#include "vlmap/frame/pdf/pdf_annotation_class.h"

namespace vlmap {

namespace {

void addTo(PDFEditorClass& editor, const AnnotationEntry& a, const AnnotationPlace& place) {
    switch (a.ANNOTYPE) {
    case AnnotationEntry::k3D:
        editor.Add3DAnnotation(place, a.look, a.V3DFILENAME, a.V3DEXTNAME, a.V3DC2W, a.V3DCO, a.V3DFOV, a.V3DBACKCOLOR,
                               a.DWANNOTOPTION, a.ALTIMAGE);
        break;
    case AnnotationEntry::kGoto:
        editor.AddGotoAction(place, a.look, a.PAGE, a.MODE, a.V1, a.V2, a.V3, a.V4);
        break;
    case AnnotationEntry::kLaunch:
        editor.AddLaunchAction(place, a.look, a.LPSZFILENAME, a.LPSZPARAMS, a.OPER);
        break;
    case AnnotationEntry::kLine:
        editor.AddLineAnnotation(place, a.look, a.PSZTITLE, a.PSZANNOT, a.PSTARTX, a.PSTARTY, a.SENDSTYLE, a.PENDX,
                                 a.PENDY, a.EENDSTYLE, a.CINTERIOR);
        break;
    case AnnotationEntry::kLink:
        editor.AddLink(place, a.look, a.LPSZURL);
        break;
    case AnnotationEntry::kText:
        editor.AddTextAnnotation(place, a.look, a.PSZTITLE, a.PSZANNOT, a.TYPE);
        break;
    default:
        break;
    }
}

}  // namespace

int PDFAnnotationClass::SetInfo(int opacity, long color, long flags, long dashArray, long dashCount, long borderType,
                                double borderWidth) {
    PINFO.M_OPACITY = opacity / 255.0;
    PINFO.M_COLOR = color;
    PINFO.M_FLAGS = flags;
    PINFO.M_DASHARRAY = dashArray;
    PINFO.M_DASHCOUNT = dashCount;
    PINFO.M_TYPE = borderType;
    PINFO.M_WIDTH = borderWidth;
    return 0;
}

void PDFAnnotationClass::add(AnnotationEntry entry, long kind, const AnnotationPlace& place,
                             const AnnotationLook& look) {
    entry.ANNOTYPE = kind;
    entry.place = place;
    entry.look = look;
    ANNOTQ.push_back(std::move(entry));
}

void PDFAnnotationClass::Add3DAnnotation(const AnnotationPlace& place, const AnnotationLook& look, long option,
                                         std::string_view dataFile, std::string_view viewName,
                                         const std::array<double, 12>& cameraToWorld, double centreOfOrbit,
                                         double fieldOfView, long background, std::string_view altImage) {
    AnnotationEntry e;
    e.DWANNOTOPTION = option;
    e.V3DFILENAME = dataFile;
    e.V3DEXTNAME = viewName;
    e.V3DC2W = cameraToWorld;
    e.V3DCO = centreOfOrbit;
    e.V3DFOV = fieldOfView;
    e.V3DBACKCOLOR = background;
    e.ALTIMAGE = altImage;
    add(std::move(e), AnnotationEntry::k3D, place, look);
}

void PDFAnnotationClass::AddGotoAction(const AnnotationPlace& place, const AnnotationLook& look, long page, long mode,
                                       double v1, double v2, double v3, double v4) {
    AnnotationEntry e;
    e.PAGE = page;
    e.MODE = mode;
    e.V1 = v1, e.V2 = v2, e.V3 = v3, e.V4 = v4;
    add(std::move(e), AnnotationEntry::kGoto, place, look);
}

void PDFAnnotationClass::AddLaunchAction(const AnnotationPlace& place, const AnnotationLook& look,
                                         std::string_view file, std::string_view parameters, long operation) {
    AnnotationEntry e;
    e.LPSZFILENAME = file;
    e.LPSZPARAMS = parameters;
    e.OPER = operation;
    add(std::move(e), AnnotationEntry::kLaunch, place, look);
}

void PDFAnnotationClass::AddLineAnnotation(const AnnotationPlace& place, const AnnotationLook& look,
                                           std::string_view title, std::string_view contents, long startX,
                                           long startY, long startStyle, long endX, long endY, long endStyle,
                                           long interiorColor) {
    AnnotationEntry e;
    e.PSZTITLE = title;
    e.PSZANNOT = contents;
    e.PSTARTX = startX, e.PSTARTY = startY, e.SENDSTYLE = startStyle;
    e.PENDX = endX, e.PENDY = endY, e.EENDSTYLE = endStyle;
    e.CINTERIOR = interiorColor;
    add(std::move(e), AnnotationEntry::kLine, place, look);
}

void PDFAnnotationClass::AddLink(const AnnotationPlace& place, const AnnotationLook& look, std::string_view url) {
    AnnotationEntry e;
    e.LPSZURL = url;
    add(std::move(e), AnnotationEntry::kLink, place, look);
}

void PDFAnnotationClass::AddTextAnnotation(const AnnotationPlace& place, const AnnotationLook& look,
                                           std::string_view title, std::string_view contents, long type) {
    AnnotationEntry e;
    e.PSZTITLE = title;
    e.PSZANNOT = contents;
    e.TYPE = type;
    add(std::move(e), AnnotationEntry::kText, place, look);
}

void PDFAnnotationClass::SetPlacement(long index, long page, double x, double y) {
    if (index < 1 || index > Records() || page <= 0) return;
    OUTPUTQ.push_back({index, page, x > 0 ? x : 0, y > 0 ? y : 0});
}

int PDFAnnotationClass::Apply(PDFEditorClass& editor) {
    AnnotationLook defaults;
    defaults.opacity = static_cast<int>(PINFO.M_OPACITY * 255 + 0.5);
    defaults.color = PINFO.M_COLOR;
    defaults.flags = PINFO.M_FLAGS;
    defaults.borderWidth = PINFO.M_WIDTH;
    defaults.borderType = PINFO.M_TYPE;
    defaults.dashCount = PINFO.M_DASHCOUNT;
    defaults.dashArray = PINFO.M_DASHARRAY;
    editor.SetAnnotsInfo(defaults);

    const auto pageOf = [&](long page) { return page == -1 ? static_cast<int>(editor.GetPagesCount()) : static_cast<int>(page); };
    for (const AnnotationEntry& a : ANNOTQ) {
        if (a.place.page == 0) continue;
        AnnotationPlace place = a.place;
        place.page = pageOf(a.place.page);
        addTo(editor, a, place);
    }
    for (const AnnotationPlacement& p : OUTPUTQ) {
        const AnnotationEntry& a = ANNOTQ[p.PINDEX - 1];
        AnnotationPlace place;
        place.page = pageOf(p.PAGENO);
        place.left = p.PLEFT != 0 ? p.PLEFT : a.place.left;
        place.top = p.PTOP != 0 ? p.PTOP : a.place.top;
        place.right = place.left + a.place.right;
        place.bottom = place.top - a.place.bottom;
        addTo(editor, a, place);
    }
    return 0;
}

}  // namespace vlmap
