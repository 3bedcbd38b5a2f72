#pragma once
// Editing existing PDF documents: read (with a password), copy pages between
// documents, document information and viewer settings, encryption, overlays,
// watermarks, bookmarks, annotations, links and actions, optimisation,
// digital signatures, and writing. Built on qpdf; signatures with OpenSSL.
//
// Pages count from 0. Positions are PDF points with the origin at the page's
// lower left corner. Colours are Windows colour values (0x00BBGGRR). Texts
// are UTF-8. Every operation answers kOk or a negative Code.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "kits/pdf/handle.h"

namespace kits::pdf {

enum class InfoItem { Title, Subject, Author, Keywords, Creator };

// Permission bits of an encrypted document, as PDF numbers them.
enum Permission : int {
    kAllowPrint = 4,
    kAllowModify = 8,
    kAllowCopy = 16,
    kAllowAnnotate = 32,
    kAllowFillForms = 256,
    kAllowAccessibility = 512,
    kAllowAssemble = 1024,
    kAllowPrintHighQuality = 2048,
};

// Destination kinds of bookmarks and go-to actions.
enum DestinationKind : int { kXYZ = 0, kFit = 1, kFitH = 2, kFitV = 3, kFitR = 4, kFitB = 5, kFitBH = 6, kFitBV = 7 };

struct Destination {
    int kind = kXYZ;
    int mask = 0;  // which of the values below are given: 2 left, 4 top, 8 right, 16 bottom, 32 zoom
    int page = 0;
    double left = 0, top = 0, right = 0, bottom = 0, zoom = 0;
};

// Bookmark item; mask says which fields are given: 1 or 2 title, 4 open,
// 8 style, 16 colour, 32 destination, 64 URL (a web link instead of a page,
// when there is one).
struct Bookmark {
    int mask = 0;
    std::string title;
    bool open = false;
    int style = 0;  // 1 italic, 2 bold
    std::uint32_t color = 0;
    Destination destination;
    std::string url;
};
// Where insertBookmark puts an item: a code below, or the handle of the
// sibling it follows.
enum BookmarkPosition : int { kLastAtTop = 4, kFirstChild = 5, kLastChild = 6 };

// The look of an annotation.
struct Look {
    double opacity = 1.0;  // 0 to 1
    std::uint32_t color = 0;
    int flags = 0;         // the PDF annotation flags
    double borderWidth = 0;
    int borderType = 0;    // 0 solid, 1 dashed, 2 beveled, 3 inset, 4 underline
    int dashCount = 0;     // dashes of `dashArray` points, when above 0
    int dashArray = 0;
};

struct Rect {
    double left = 0, top = 0, right = 0, bottom = 0;
};

struct Watermark {
    enum Type { Text = 0, Image = 1 } type = Text;
    std::string fontName;  // a Windows font name; mapped to a shipped font
    double fontSize = 48;
    int textMode = 0;  // 0 fill, 1 stroke, 2 fill and stroke
    double lineWidth = 1;
    std::uint32_t fillColor = 0;
    std::uint32_t strokeColor = 0;
    std::string text;
    std::string imageFile;  // a PNG file
    int imagePage = 0;      // a PNG holds one picture: page 0
    double imageWidth = 0, imageHeight = 0;  // 0 = the image's own size in points at 72 per inch
    bool keepAspect = true;
    double angle = 0;  // degrees, counter-clockwise
    int align = 0;     // 0 centre, 1 top left, 2 top, 3 top right, 4 left, 5 right, 6 bottom left, 7 bottom, 8 bottom right
    double hOffset = 0, vOffset = 0;  // points right and up from the aligned place
    int opacity = 100;  // percent
    int order = 0;      // 0 over the page, 1 under it
    int placement = 0;  // 5: only the pages firstPage to lastPage; otherwise every page
    int firstPage = 0, lastPage = 0;
};

// One page of an overlay placed on a page of the document.
struct OverlayPlacement {
    int page = 0;
    int overlayPage = 0;
    int align = 0;  // 0 over the page's contents, 1 under them; scaled to fit, centred
};

struct SignRequest {
    int installedCertificate = 0;  // a handle from installCertificate, or 0 for the file below
    std::string certificateFile;   // PKCS#12 (.pfx/.p12) with the key and its chain
    std::string password;
    int page = 0;
    Rect rect;  // visible signature's place; empty = invisible signature
    std::string imageFile;  // a PNG shown in the visible signature's place
    std::string reason, location, contact;
    int flags = 0;
};

// Makes a certificate file (PKCS#12 with its key) available to sign with
// by handle for the life of the process; 0 when it cannot be read.
int installCertificate(const std::string& file, const std::string& password);

class Document : public Handle {
public:
    Document();  // a new document without pages
    ~Document() override;

    int read(const std::string& path);
    // After read answered kPasswordNeeded: 1 when the password opens the
    // document as user, 2 as owner, 0 when it does not.
    int checkPassword(std::string_view password);
    // Completes a read: kOk when the document is open, else kPasswordNeeded.
    int finishRead();

    int pageCount() const;
    // Copies pages first to last of source before page `before` (-1: at the end).
    int insertPagesFrom(Document& source, int first, int last, int before);
    // Takes pages first to last out of the document.
    int removePages(int first, int last);

    int setInfo(InfoItem item, std::string_view text);
    // The lowest PDF version the file declares: a code 0xMm for version M.m (0x14 = 1.4).
    int setVersion(int code);
    int setPageLayout(int layout);  // 0 single page, 1 one column, 2 two columns left, 3 two columns right
    int setPageMode(int mode);      // 0 none, 1 outlines, 2 thumbnails, 3 full screen
    // Bits: 1 hide toolbar, 2 hide menu bar, 4 hide window controls, 8 fit window, 16 centre window, 32 show title.
    int setViewerPreferences(int preferences);

    // Level 0 none, 1 RC4 with keyLength 40 or 128, 2 AES 128, 3 AES 256.
    int setSecurity(int level, int keyLength, int permissions, std::string_view ownerPassword,
                    std::string_view userPassword);

    int placeContents(Document& overlay, std::span<const OverlayPlacement> placements);
    int addWatermark(const Watermark& watermark);

    int deleteAllBookmarks();
    // The new item's handle goes to newItem; parent 0 is the top level.
    int insertBookmark(int parent, int position, const Bookmark& item, int& newItem);

    // The look of the annotations added from now on.
    int setAnnotationLook(const Look& look);
    int addTextAnnotation(int page, const Rect& rect, std::string_view title,
                          std::string_view contents, int icon);
    int addLink(int page, const Rect& rect, std::string_view url);
    int addLineAnnotation(int page, const Rect& rect, std::string_view title,
                          std::string_view contents, double x1, double y1, double x2, double y2, int startStyle,
                          int endStyle, std::uint32_t interiorColor);
    int addLaunchAction(int page, const Rect& rect, std::string_view file,
                        std::string_view parameters, int operation);
    int addGotoAction(int page, const Rect& rect, const Destination& destination);
    // A 3D model (U3D or PRC data) shown from the given view. Activation: 0
    // when clicked, 1 when the page opens, 2 when the page is visible. The
    // alternate image (a PNG) shows in the rectangle while the model is not
    // active.
    int add3DAnnotation(int page, const Rect& rect, std::span<const std::uint8_t> data,
                        std::string_view viewName, std::span<const double, 12> cameraToWorld,
                        double centreOfOrbit, double fieldOfView, std::uint32_t background, int activation,
                        const std::string& alternateImage);

    int optimizeFonts();            // drops fonts and images no page uses
    int removeNamedDestinations();  // named destinations become explicit ones
    int compressStreams();          // the next write packs objects and compresses every stream

    int sign(const SignRequest& request);  // applied by the next write

    int write(const std::string& path);
    // Writes the file the document was read from as it stands, followed by
    // an update holding the document information and the catalog as they
    // are now (an incremental update). The file is copied, not parsed, so a
    // document of any length is written without holding its pages. Only for
    // a document whose pages and other objects nothing has changed since it
    // was read (the information, version, layout, page mode and viewer
    // preferences may change); kFailed for one not read from a file, one
    // encrypted, or one with bookmarks, security or a signature to write.
    int writeUpdate(const std::string& path);

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace kits::pdf
