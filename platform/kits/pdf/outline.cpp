// Bookmarks: kept as a tree beside the document and written as its outline
// when the document is written.

#include <algorithm>
#include <functional>

#include <qpdf/QPDFObjectHandle.hh>

#include "kits/pdf/document_impl.h"

namespace kits::pdf {

namespace {

enum DestinationMask { kLeft = 2, kTop = 4, kRight = 8, kBottom = 16, kZoom = 32 };
enum ItemMask { kTitle = 1 | 2, kOpen = 4, kStyle = 8, kColor = 16, kDestination = 32, kUrl = 64 };

}  // namespace

QPDFObjectHandle Document::Impl::destinationArray(const Destination& d) const {
    const auto value = [&](int bit, double v) {
        return (d.mask & bit) ? QPDFObjectHandle::newReal(v, 3) : QPDFObjectHandle::newNull();
    };
    static constexpr const char* kNames[] = {"/XYZ", "/Fit", "/FitH", "/FitV", "/FitR", "/FitB", "/FitBH", "/FitBV"};
    const int kind = d.kind >= kXYZ && d.kind <= kFitBV ? d.kind : kFit;
    QPDFObjectHandle array = QPDFObjectHandle::newArray({pages().at(d.page), QPDFObjectHandle::newName(kNames[kind])});
    switch (kind) {
    case kXYZ:
        array.appendItem(value(kLeft, d.left));
        array.appendItem(value(kTop, d.top));
        array.appendItem(value(kZoom, d.zoom));
        break;
    case kFitH:
    case kFitBH:
        array.appendItem(value(kTop, d.top));
        break;
    case kFitV:
    case kFitBV:
        array.appendItem(value(kLeft, d.left));
        break;
    case kFitR:
        for (double v : {d.left, d.bottom, d.right, d.top}) array.appendItem(QPDFObjectHandle::newReal(v, 3));
        break;
    default:
        break;
    }
    return array;
}

int Document::deleteAllBookmarks() {
    impl_->nodes.assign(1, Impl::Node{});
    impl_->replaceOutlines = true;
    return kOk;
}

int Document::insertBookmark(int parent, int position, const Bookmark& item, int& newItem) {
    auto& nodes = impl_->nodes;
    const auto nodeOf = [&](int handle) {
        const int index = handle == 0 ? 0 : handle - Impl::kFirstBookmarkHandle;
        return index >= 0 && index < static_cast<int>(nodes.size()) ? index : -1;
    };
    int parentNode = nodeOf(parent);
    if (parentNode < 0) return kBadArgument;
    if ((item.mask & kDestination) && !((item.mask & kUrl) && !item.url.empty()) &&
        !impl_->validPage(item.destination.page))
        return kBadArgument;

    std::size_t at;
    if (position == kLastAtTop) {
        parentNode = 0;
        at = nodes[0].children.size();
    } else if (position == kFirstChild) {
        at = 0;
    } else if (position == kLastChild) {
        at = nodes[parentNode].children.size();
    } else {
        const int sibling = nodeOf(position);
        if (sibling <= 0) return kBadArgument;
        parentNode = nodes[sibling].parent;
        const auto& siblings = nodes[parentNode].children;
        at = std::find(siblings.begin(), siblings.end(), sibling) - siblings.begin() + 1;
    }
    const int index = static_cast<int>(nodes.size());
    nodes.push_back({parentNode, item, {}});
    auto& children = nodes[parentNode].children;
    children.insert(children.begin() + static_cast<std::ptrdiff_t>(at), index);
    impl_->replaceOutlines = true;
    newItem = index + Impl::kFirstBookmarkHandle;
    return kOk;
}

void Document::Impl::writeOutlines() {
    if (!replaceOutlines) return;
    QPDFObjectHandle root = qpdf->getRoot();
    if (nodes[0].children.empty()) {
        root.removeKey("/Outlines");
        return;
    }
    // Returns the number of items shown under `node` when the tree is opened as saved.
    std::function<int(int, QPDFObjectHandle)> build = [&](int node, QPDFObjectHandle dict) {
        QPDFObjectHandle previous;
        int visible = 0;
        for (const int child : nodes[node].children) {
            const Bookmark& b = nodes[child].item;
            QPDFObjectHandle item = qpdf->makeIndirectObject(QPDFObjectHandle::newDictionary());
            item.replaceKey("/Title", QPDFObjectHandle::newUnicodeString((b.mask & kTitle) ? b.title : ""));
            item.replaceKey("/Parent", dict);
            if ((b.mask & kUrl) && !b.url.empty())
                item.replaceKey("/A", uriAction(b.url));
            else if (b.mask & kDestination)
                item.replaceKey("/Dest", destinationArray(b.destination));
            if (b.mask & kColor) item.replaceKey("/C", colorArray(b.color));
            if ((b.mask & kStyle) && (b.style & 3)) item.replaceKey("/F", QPDFObjectHandle::newInteger(b.style & 3));
            if (previous.isInitialized()) {
                previous.replaceKey("/Next", item);
                item.replaceKey("/Prev", previous);
            } else {
                dict.replaceKey("/First", item);
            }
            dict.replaceKey("/Last", item);
            previous = item;
            const int below = build(child, item);
            const bool open = (b.mask & kOpen) && b.open;
            if (below > 0) item.replaceKey("/Count", QPDFObjectHandle::newInteger(open ? below : -below));
            visible += 1 + (open ? below : 0);
        }
        return visible;
    };
    QPDFObjectHandle outlines = qpdf->makeIndirectObject(QPDFObjectHandle::parse("<< /Type /Outlines >>"));
    outlines.replaceKey("/Count", QPDFObjectHandle::newInteger(build(0, outlines)));
    root.replaceKey("/Outlines", outlines);
    replaceOutlines = false;
}

}  // namespace kits::pdf
