// Optimising fonts: every page and form keeps in its resources only the
// fonts and images its contents name.
//
// The contents are not parsed into objects: every name written in them
// counts as named. That is a superset of the names their operators use (a
// name inside a text string counts too), so a resource in use is never
// dropped, and one pass over the decoded bytes does instead of a parse of
// every operator and operand.

#include <array>
#include <set>
#include <string>
#include <string_view>

#include <qpdf/Pl_String.hh>
#include <qpdf/QPDFPageObjectHelper.hh>

#include "kits/pdf/document_impl.h"

namespace kits::pdf {

namespace {

bool endsName(char c) {
    static constexpr std::string_view kEnds("\0\t\n\f\r ()<>[]{}/%", 16);
    return kEnds.find(c) != std::string_view::npos;
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Every name in `content`, as qpdf spells dictionary keys: a leading "/"
// and "#xx" escapes resolved.
std::set<std::string> namesIn(std::string_view content) {
    std::set<std::string> names;
    for (std::size_t i = content.find('/'); i != std::string_view::npos; i = content.find('/', i)) {
        std::string name = "/";
        for (++i; i < content.size() && !endsName(content[i]); ++i) {
            const bool escape =
                content[i] == '#' && i + 2 < content.size() && hexDigit(content[i + 1]) >= 0 && hexDigit(content[i + 2]) >= 0;
            if (escape) {
                name += static_cast<char>(hexDigit(content[i + 1]) * 16 + hexDigit(content[i + 2]));
                i += 2;
            } else {
                name += content[i];
            }
        }
        names.insert(std::move(name));
    }
    return names;
}

// Drops from the resources of `holder` (a page or a form XObject) the fonts
// and XObjects its contents do not name, then does the same in the forms it
// keeps. A resource dictionary is never changed in place: another page may
// share it, so the holder gets a filtered copy. Contents that cannot be read
// leave the holder's resources as they are.
void dropUnused(QPDFObjectHandle holder, std::set<QPDFObjGen>& seen) {
    QPDFObjectHandle dict = holder.isStream() ? holder.getDict() : holder;
    QPDFObjectHandle resources = dict.getKey("/Resources");
    if (!resources.isDictionary()) return;
    std::string content;
    try {
        Pl_String pipe("contents", nullptr, content);
        QPDFPageObjectHelper(holder).pipeContents(&pipe);
    } catch (const std::exception&) {
        return;
    }
    const std::set<std::string> named = namesIn(content);
    bool copied = false;
    for (const char* kind : {"/Font", "/XObject"}) {
        QPDFObjectHandle entries = resources.getKey(kind);
        if (!entries.isDictionary()) continue;
        QPDFObjectHandle kept = QPDFObjectHandle::newDictionary();
        bool dropped = false;
        for (const auto& [name, value] : entries.ditems()) {
            if (named.count(name))
                kept.replaceKey(name, value);
            else
                dropped = true;
        }
        if (!dropped) continue;
        if (!copied) {
            resources = resources.shallowCopy();
            dict.replaceKey("/Resources", resources);
            copied = true;
        }
        resources.replaceKey(kind, kept);
    }
    QPDFObjectHandle xobjects = resources.getKey("/XObject");
    if (!xobjects.isDictionary()) return;
    for (auto [name, xobject] : xobjects.ditems())
        if (xobject.isFormXObject() && seen.insert(xobject.getObjGen()).second) dropUnused(xobject, seen);
}

}  // namespace

int Document::optimizeFonts() {
    try {
        std::set<QPDFObjGen> seen;
        for (const QPDFObjectHandle& page : impl_->pages()) dropUnused(page, seen);
    } catch (const std::exception&) {
        return kFailed;
    }
    return kOk;
}

}  // namespace kits::pdf
