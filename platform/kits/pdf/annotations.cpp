// Annotations, links and actions on pages.

#include <algorithm>
#include <cmath>

#include <qpdf/QPDFObjectHandle.hh>

#include "kits/pdf/document_impl.h"

namespace kits::pdf {

namespace {

QPDFObjectHandle name(const char* n) { return QPDFObjectHandle::newName(n); }
QPDFObjectHandle text(std::string_view t) { return QPDFObjectHandle::newUnicodeString(std::string(t)); }

// The annotation dictionary with the parts every kind has, added to the
// page's annotations; an invalid handle when the page does not exist.
QPDFObjectHandle addAnnotation(Document::Impl& impl, int page, const Rect& rect, const char* subtype) {
    if (!impl.validPage(page)) return {};
    QPDFObjectHandle pageObject = impl.pages()[page];
    const Look& look = impl.look;
    QPDFObjectHandle annot = impl.qpdf->makeIndirectObject(QPDFObjectHandle::newDictionary());
    annot.replaceKey("/Type", name("/Annot"));
    annot.replaceKey("/Subtype", name(subtype));
    annot.replaceKey("/Rect", rectArray(rect));
    annot.replaceKey("/P", pageObject);
    annot.replaceKey("/C", colorArray(look.color));
    annot.replaceKey("/CA", QPDFObjectHandle::newReal(std::clamp(look.opacity, 0.0, 1.0), 3));
    annot.replaceKey("/F", QPDFObjectHandle::newInteger(look.flags));
    static constexpr const char* kStyles[] = {"/S", "/D", "/B", "/I", "/U"};
    QPDFObjectHandle border = QPDFObjectHandle::newDictionary();
    border.replaceKey("/W", QPDFObjectHandle::newReal(look.borderWidth, 3));
    border.replaceKey("/S", name(kStyles[look.borderType >= 0 && look.borderType <= 4 ? look.borderType : 0]));
    if (look.dashCount > 0 && look.dashArray > 0) {
        QPDFObjectHandle dashes = QPDFObjectHandle::newArray();
        for (int i = 0; i < std::min(look.dashCount, 8); ++i) dashes.appendItem(QPDFObjectHandle::newInteger(look.dashArray));
        border.replaceKey("/D", dashes);
    }
    annot.replaceKey("/BS", border);

    QPDFObjectHandle annots = pageObject.getKey("/Annots");
    if (!annots.isArray()) {
        annots = QPDFObjectHandle::newArray();
        pageObject.replaceKey("/Annots", annots);
    }
    annots.appendItem(annot);
    return annot;
}

int added(const QPDFObjectHandle& annot) { return annot.isInitialized() ? kOk : kBadArgument; }

}  // namespace

QPDFObjectHandle uriAction(const std::string& url) {
    QPDFObjectHandle action = QPDFObjectHandle::newDictionary();
    action.replaceKey("/S", name("/URI"));
    action.replaceKey("/URI", QPDFObjectHandle::newString(url));
    return action;
}

int Document::setAnnotationLook(const Look& look) {
    impl_->look = look;
    return kOk;
}

int Document::addTextAnnotation(int page, const Rect& rect, std::string_view title, std::string_view contents,
                                int icon) {
    static constexpr const char* kIcons[] = {"/Comment", "/Key", "/Note", "/Help", "/NewParagraph", "/Paragraph", "/Insert"};
    QPDFObjectHandle annot = addAnnotation(*impl_, page, rect, "/Text");
    if (!annot.isInitialized()) return kBadArgument;
    annot.replaceKey("/T", text(title));
    annot.replaceKey("/Contents", text(contents));
    annot.replaceKey("/Name", name(kIcons[icon >= 0 && icon <= 6 ? icon : 2]));
    return kOk;
}

int Document::addLink(int page, const Rect& rect, std::string_view url) {
    QPDFObjectHandle annot = addAnnotation(*impl_, page, rect, "/Link");
    if (annot.isInitialized()) annot.replaceKey("/A", uriAction(std::string(url)));
    return added(annot);
}

int Document::addLineAnnotation(int page, const Rect& rect, std::string_view title, std::string_view contents,
                                double x1, double y1, double x2, double y2, int startStyle, int endStyle,
                                std::uint32_t interiorColor) {
    static constexpr const char* kEnds[] = {"/None",      "/Square",      "/Circle",    "/Diamond",      "/OpenArrow",
                                            "/ClosedArrow", "/Butt", "/ROpenArrow", "/RClosedArrow", "/Slash"};
    const auto end = [&](int style) { return name(kEnds[style >= 0 && style <= 9 ? style : 0]); };
    QPDFObjectHandle annot = addAnnotation(*impl_, page, rect, "/Line");
    if (!annot.isInitialized()) return kBadArgument;
    annot.replaceKey("/T", text(title));
    annot.replaceKey("/Contents", text(contents));
    annot.replaceKey("/L", QPDFObjectHandle::newArray({QPDFObjectHandle::newReal(x1, 3), QPDFObjectHandle::newReal(y1, 3),
                                                        QPDFObjectHandle::newReal(x2, 3), QPDFObjectHandle::newReal(y2, 3)}));
    annot.replaceKey("/LE", QPDFObjectHandle::newArray({end(startStyle), end(endStyle)}));
    if (interiorColor != 0xFFFFFFFF) annot.replaceKey("/IC", colorArray(interiorColor));
    return kOk;
}

int Document::addLaunchAction(int page, const Rect& rect, std::string_view file, std::string_view parameters,
                              int operation) {
    QPDFObjectHandle annot = addAnnotation(*impl_, page, rect, "/Link");
    if (!annot.isInitialized()) return kBadArgument;
    QPDFObjectHandle windows = QPDFObjectHandle::newDictionary();
    windows.replaceKey("/F", QPDFObjectHandle::newString(std::string(file)));
    if (!parameters.empty()) windows.replaceKey("/P", QPDFObjectHandle::newString(std::string(parameters)));
    windows.replaceKey("/O", QPDFObjectHandle::newString(operation == 1 ? "print" : "open"));
    QPDFObjectHandle action = QPDFObjectHandle::newDictionary();
    action.replaceKey("/S", name("/Launch"));
    action.replaceKey("/F", QPDFObjectHandle::newString(std::string(file)));
    action.replaceKey("/Win", windows);
    annot.replaceKey("/A", action);
    return kOk;
}

int Document::addGotoAction(int page, const Rect& rect, const Destination& destination) {
    if (!impl_->validPage(destination.page)) return kBadArgument;
    QPDFObjectHandle annot = addAnnotation(*impl_, page, rect, "/Link");
    if (!annot.isInitialized()) return kBadArgument;
    QPDFObjectHandle action = QPDFObjectHandle::newDictionary();
    action.replaceKey("/S", name("/GoTo"));
    action.replaceKey("/D", impl_->destinationArray(destination));
    annot.replaceKey("/A", action);
    return kOk;
}

int Document::add3DAnnotation(int page, const Rect& rect, std::span<const std::uint8_t> data,
                              std::string_view viewName, std::span<const double, 12> cameraToWorld,
                              double centreOfOrbit, double fieldOfView, std::uint32_t background, int activation,
                              const std::string& alternateImage) {
    if (data.empty() || !impl_->validPage(page)) return kBadArgument;
    QPDFObjectHandle look;
    if (!alternateImage.empty()) {
        const double width = std::abs(rect.right - rect.left), height = std::abs(rect.top - rect.bottom);
        look = impl_->drawnForm(width, height, [&](cairo_t* cr) { return drawImage(cr, alternateImage, width, height); });
        if (!look.isInitialized()) return kNotFound;
    }
    QPDFObjectHandle annot = addAnnotation(*impl_, page, rect, "/3D");
    if (!annot.isInitialized()) return kBadArgument;
    if (look.isInitialized()) {
        annot.replaceKey("/AP", QPDFObjectHandle::newDictionary());
        annot.getKey("/AP").replaceKey("/N", look);
    }
    const bool prc = data.size() >= 3 && data[0] == 'P' && data[1] == 'R' && data[2] == 'C';
    QPDFObjectHandle stream =
        QPDFObjectHandle::newStream(impl_->qpdf.get(), std::string(data.begin(), data.end()));
    stream.getDict().replaceKey("/Type", name("/3D"));
    stream.getDict().replaceKey("/Subtype", name(prc ? "/PRC" : "/U3D"));

    QPDFObjectHandle matrix = QPDFObjectHandle::newArray();
    for (const double v : cameraToWorld) matrix.appendItem(QPDFObjectHandle::newReal(v, 6));
    QPDFObjectHandle view = QPDFObjectHandle::newDictionary();
    view.replaceKey("/Type", name("/3DView"));
    view.replaceKey("/XN", text(viewName));
    view.replaceKey("/MS", name("/M"));
    view.replaceKey("/C2W", matrix);
    view.replaceKey("/CO", QPDFObjectHandle::newReal(centreOfOrbit, 6));
    view.replaceKey("/P", QPDFObjectHandle::parse("<< /Subtype /P >>"));
    view.getKey("/P").replaceKey("/FOV", QPDFObjectHandle::newReal(fieldOfView, 6));
    view.replaceKey("/BG", QPDFObjectHandle::parse("<< /Type /3DBG >>"));
    view.getKey("/BG").replaceKey("/C", colorArray(background));

    annot.replaceKey("/3DD", stream);
    annot.replaceKey("/3DV", view);
    static constexpr const char* kActivations[] = {"/XA", "/PO", "/PV"};
    QPDFObjectHandle activate = QPDFObjectHandle::parse("<< /D /PC >>");
    activate.replaceKey("/A", name(kActivations[activation >= 0 && activation <= 2 ? activation : 0]));
    annot.replaceKey("/3DA", activate);
    return kOk;
}

}  // namespace kits::pdf
