#pragma once
// The inside of a Document, shared by the files that implement its parts.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFWriter.hh>

#include "kits/pdf/document.h"

typedef struct _cairo cairo_t;

namespace kits::pdf {

struct Document::Impl {
    std::shared_ptr<QPDF> qpdf;
    // Documents whose pages were copied in: the copies read their streams
    // from them when this one is written.
    std::vector<std::shared_ptr<QPDF>> sources;
    // The bytes the document and its sources were parsed from: qpdf reads
    // them in place.
    std::vector<std::shared_ptr<const std::string>> sourceBytes;
    // The files the document and its sources are parsed from as they are
    // read (a large file is not read whole).
    std::vector<std::string> sourceFiles;
    std::string readPath;  // the file a password is still needed for
    std::string origin;    // the file the document was read from
    bool needsPassword = false;

    struct Security {
        int level = 0;
        int keyLength = 0;
        int permissions = 0;
        std::string owner, user;
    } security;
    std::string minimumVersion;
    bool compress = false;
    std::optional<SignRequest> signature;
    Look look;

    // Bookmarks: node 0 is the top of the tree; a handle is a node's index
    // plus kFirstBookmarkHandle.
    struct Node {
        int parent = 0;
        Bookmark item;
        std::vector<int> children;
    };
    static constexpr int kFirstBookmarkHandle = 0x10000;
    std::vector<Node> nodes{Node{}};
    bool replaceOutlines = false;

    Impl();
    // Becomes the document `read` from the file `path`, parsed from `bytes`
    // or, `fromFile`, from the file itself.
    void adopt(std::shared_ptr<QPDF> read, std::shared_ptr<const std::string> bytes, const std::string& path,
               bool fromFile);
    // Keeps what the copies of `source`'s pages or forms read from, each
    // once however often pages are copied from it.
    void keepSourceOf(const Impl& source);
    const std::vector<QPDFObjectHandle>& pages() const { return qpdf->getAllPages(); }
    bool validPage(int page) const { return page >= 0 && page < static_cast<int>(pages().size()); }
    void writeOutlines();
    QPDFObjectHandle destinationArray(const Destination& destination) const;
    void applySecurity(QPDFWriter& writer) const;
    // A form of the given size drawn with cairo (overlay.cpp); an invalid
    // handle when `draw` fails.
    QPDFObjectHandle drawnForm(double width, double height, const std::function<bool(cairo_t*)>& draw);
    // Whether the document reads its objects from the file `path`.
    bool readsFrom(const std::string& path) const;
    // Outlines, security, version and compression, applied to a writer.
    void prepareWriter(QPDFWriter& writer);
    // The document as a file's bytes; with a signature request, signed.
    int writeBytes(std::string& out);
    // Adds the signature field of the request, writes, fills the signature
    // in and takes the field out again (signature.cpp).
    int writeSigned(QPDFWriter& writer, std::string& out);
};

// A Windows colour value as a PDF colour array [r g b].
QPDFObjectHandle colorArray(std::uint32_t color);
// A rectangle as [left bottom right top], normalised.
QPDFObjectHandle rectArray(const Rect& rect);
// Draws a PNG scaled into the box (width × height), its proportions kept and
// centred; false when it cannot be read (overlay.cpp).
bool drawImage(cairo_t* cr, const std::string& file, double width, double height);
// The action that opens a web address.
QPDFObjectHandle uriAction(const std::string& url);

}  // namespace kits::pdf
