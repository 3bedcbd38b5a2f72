// Named destinations made explicit: every link and bookmark that names its
// target gets the target itself, and the names are dropped.

#include <map>
#include <set>

#include <qpdf/QPDFNameTreeObjectHelper.hh>

#include "kits/pdf/document_impl.h"

namespace kits::pdf {

namespace {

class Resolver {
public:
    explicit Resolver(QPDF& pdf) {
        QPDFObjectHandle root = pdf.getRoot();
        QPDFObjectHandle dests = root.getKey("/Dests");
        if (dests.isDictionary())
            for (const auto& [key, value] : dests.ditems()) byName_[key] = target(value);
        QPDFObjectHandle names = root.getKey("/Names");
        if (names.isDictionary() && names.getKey("/Dests").isDictionary()) {
            QPDFNameTreeObjectHelper tree(names.getKey("/Dests"), pdf);
            for (const auto& [key, value] : tree) byString_[key] = target(value);
        }
    }

    // The explicit destination for a named one; the destination itself otherwise.
    QPDFObjectHandle resolve(QPDFObjectHandle dest) const {
        if (dest.isName()) {
            auto it = byName_.find(dest.getName());
            return it != byName_.end() ? it->second : dest;
        }
        if (dest.isString()) {
            auto it = byString_.find(dest.getUTF8Value());
            return it != byString_.end() ? it->second : dest;
        }
        return dest;
    }

    // Replaces named targets in a link annotation or an outline item.
    void fix(QPDFObjectHandle holder) const {
        if (holder.hasKey("/Dest")) holder.replaceKey("/Dest", resolve(holder.getKey("/Dest")));
        QPDFObjectHandle action = holder.getKey("/A");
        if (action.isDictionary() && action.getKey("/S").isNameAndEquals("/GoTo") && action.hasKey("/D"))
            action.replaceKey("/D", resolve(action.getKey("/D")));
    }

private:
    static QPDFObjectHandle target(QPDFObjectHandle value) {
        return value.isDictionary() && value.hasKey("/D") ? value.getKey("/D") : value;
    }

    std::map<std::string, QPDFObjectHandle> byName_;
    std::map<std::string, QPDFObjectHandle> byString_;
};

void fixOutline(const Resolver& resolver, QPDFObjectHandle first, std::set<QPDFObjGen>& seen) {
    for (QPDFObjectHandle item = first; item.isDictionary(); item = item.getKey("/Next")) {
        if (!seen.insert(item.getObjGen()).second) return;  // a loop in a damaged outline
        resolver.fix(item);
        fixOutline(resolver, item.getKey("/First"), seen);
    }
}

}  // namespace

int Document::removeNamedDestinations() {
    try {
        QPDF& pdf = *impl_->qpdf;
        const Resolver resolver(pdf);
        for (QPDFObjectHandle page : impl_->pages()) {
            QPDFObjectHandle annots = page.getKey("/Annots");
            if (annots.isArray())
                for (auto& annot : annots.aitems())
                    if (annot.isDictionary()) resolver.fix(annot);
        }
        QPDFObjectHandle root = pdf.getRoot();
        QPDFObjectHandle outlines = root.getKey("/Outlines");
        std::set<QPDFObjGen> seen;
        if (outlines.isDictionary()) fixOutline(resolver, outlines.getKey("/First"), seen);
        root.removeKey("/Dests");
        if (root.getKey("/Names").isDictionary()) root.getKey("/Names").removeKey("/Dests");
    } catch (const std::exception&) {
        return kFailed;
    }
    return kOk;
}

}  // namespace kits::pdf
