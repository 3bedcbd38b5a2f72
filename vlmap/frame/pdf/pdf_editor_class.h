#pragma once
// The PDF editor: reads an existing PDF, copies pages between documents,
// sets document information and viewer settings, encrypts, signs, places
// the pages of another PDF over the pages, adds watermarks, bookmarks,
// annotations, links and actions, optimises and writes the document.
//
// Pages given to the editor count from 1. Every operation stores its outcome
// in LASTERRORCODE and answers 0, or -1 on failure; without a document every
// operation but Init fails. Texts are converted from CODEPAGE unless UNICODE
// says they are Unicode already. Passwords are never logged.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "kits/pdf/document.h"
#include "vlmap/frame/pdf/pdf_base_class.h"

namespace vlmap {

struct BookmarkEntry;

// Where an annotation goes and how it looks (opacity 0 to 255).
struct AnnotationPlace {
    int page = 0;
    double left = 0, top = 0, right = 0, bottom = 0;
};
struct AnnotationLook {
    int opacity = 255;
    long color = 0;
    long flags = 0;
    double borderWidth = 0;
    long borderType = 0;
    long dashCount = 0;
    long dashArray = 0;
};

class PDFEditorClass : public PDFBaseClass {
public:
    int Init(bool emptyName, bool textsAreWide, std::string_view name);
    int ReadDocument(bool useOwnName, bool passwordOmitted, std::string_view file, std::string_view password);
    int GetPagesCount();
    int InsertPagesTo(PDFEditorClass& source, int insertBefore, int firstPage, int lastPage);
    // Takes pages firstPage to lastPage (-1: the last page) out of the document.
    int DeletePages(int firstPage, int lastPage);
    int WriteDocument(bool useOwnName, int showCommand, int options, bool keep, std::string_view file);
    // Writes the file read, as it stands, with the document information and
    // viewer settings set since appended as an update
    // (kits::pdf::Document::writeUpdate): for a document whose pages nothing
    // changed. The document is kept.
    int WriteUpdate(std::string_view file);
    void Release() override;

    int SetDocumentInfo(std::string_view text, int item);
    int SetTitle(std::string_view text) { return SetDocumentInfo(text, 0); }
    int SetSubject(std::string_view text) { return SetDocumentInfo(text, 1); }
    int SetAuthor(std::string_view text) { return SetDocumentInfo(text, 2); }
    int SetKeywords(std::string_view text) { return SetDocumentInfo(text, 3); }
    int SetCreator(std::string_view text) { return SetDocumentInfo(text, 4); }
    int SetSpecVersion(int version, int compatibility);
    int SetPageLayout(int layout);
    int SetPageMode(int mode);
    int SetViewerPreferences(int preferences);
    int Optimize(bool fonts, bool namedDestinations, bool streams);

    int SetSecurity(int level, int keyLength, int permissions, std::string_view ownerPassword,
                    std::string_view userPassword);
    // Signs with a certificate installed by kits::pdf::installCertificate, or
    // with a certificate file; the signature is made when the document is
    // written. Page -1 is the last page; a PNG image file, when given, shows
    // in the signature's rectangle.
    int SignDocument(int certificate, int page, int flags, double left, double top, double right, double bottom,
                     std::string_view reason, std::string_view location, std::string_view contact,
                     std::string_view imageFile);
    int SignDocumentUsingPFX(int page, int flags, double left, double top, double right, double bottom,
                             std::string_view certificateFile, std::string_view password, std::string_view reason,
                             std::string_view location, std::string_view contact, std::string_view imageFile);

    int PlaceContents(std::string_view overlayFile, std::string_view password, int pattern, int alignment);

    int AddWatermark(const kits::pdf::Watermark& description);
    int AddTextWatermark(int textMode, long color, int angle, int page, int opacity, double vOffset, double hOffset,
                         int alignment, int order, int placement, double lineWidth, int fontSize,
                         std::string_view font, std::string_view text);
    int AddImageWatermark(int imagePage, int width, int height, int page, int opacity, double vOffset, double hOffset,
                          int alignment, int order, int placement, int angle, bool keepAspect,
                          std::string_view imageFile);
    // The font a watermark's font text stands for: a number picks a standard
    // font, any other text is the font's name.
    static std::string WatermarkFontName(std::string_view font);

    int SetBookmarks(const std::vector<BookmarkEntry>& bookmarks);

    int SetAnnotsInfo(const AnnotationLook& look);
    int AddTextAnnotation(const AnnotationPlace& place, const AnnotationLook& look, std::string_view title,
                          std::string_view contents, int type);
    int AddLink(const AnnotationPlace& place, const AnnotationLook& look, std::string_view url);
    int AddLineAnnotation(const AnnotationPlace& place, const AnnotationLook& look, std::string_view title,
                          std::string_view contents, long startX, long startY, int startStyle, long endX, long endY,
                          int endStyle, long interiorColor);
    int AddLaunchAction(const AnnotationPlace& place, const AnnotationLook& look, std::string_view file,
                        std::string_view parameters, int operation);
    int AddGotoAction(const AnnotationPlace& place, const AnnotationLook& look, int page, int mode, double v1,
                      double v2, double v3, double v4);
    int Add3DAnnotation(const AnnotationPlace& place, const AnnotationLook& look, std::string_view dataFile,
                        std::string_view viewName, const std::array<double, 12>& cameraToWorld,
                        double centreOfOrbit, double fieldOfView, long background, long option,
                        std::string_view alternateImage);

private:
    kits::pdf::Document* doc() const { return static_cast<kits::pdf::Document*>(PDFDOC.get()); }
    // The outcome of a kit call: stored, and 0 or -1.
    int result(int code);
    // A text as the kit takes it, converted from CODEPAGE unless UNICODE; false when it cannot be.
    bool text(std::string_view in, std::string& out) const;
    int sign(kits::pdf::SignRequest request, int page, int flags, double left, double top, double right,
             double bottom, std::string_view reason, std::string_view location, std::string_view contact,
             std::string_view imageFile);
    int insertBookmarks(const std::vector<BookmarkEntry>& entries, std::size_t& next, int parent, int position);
    int setLook(const AnnotationLook& look);
};

}  // namespace vlmap
