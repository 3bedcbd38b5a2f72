// Document::writeUpdate: the file a document was read from, copied as it
// stands, and an incremental update after it that holds the document
// information and the catalog as they are now.

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>
#include <stdexcept>
#include <string>

#include <qpdf/QPDFObjectHandle.hh>

#include "kits/pdf/document_impl.h"

namespace kits::pdf {

namespace {

// A file read for the copy; closed however the write ends.
struct Source {
    std::FILE* file;
    explicit Source(const std::string& path) : file(std::fopen(path.c_str(), "rb")) {}
    ~Source() {
        if (file) std::fclose(file);
    }
    Source(const Source&) = delete;
    Source& operator=(const Source&) = delete;
};

// The offset of the cross-reference section the file's last "startxref"
// names; -1 when its end holds none.
long long lastXref(std::FILE* in) {
    constexpr long kTail = 1024;
    if (std::fseek(in, 0, SEEK_END) != 0) return -1;
    const long size = std::ftell(in);
    const long from = std::max(0L, size - kTail);
    if (size < 0 || std::fseek(in, from, SEEK_SET) != 0) return -1;
    std::string tail(static_cast<std::size_t>(size - from), '\0');
    if (std::fread(tail.data(), 1, tail.size(), in) != tail.size()) return -1;
    const std::size_t at = tail.rfind("startxref");
    if (at == std::string::npos) return -1;
    try {
        return std::stoll(tail.substr(at + 9));
    } catch (const std::exception&) {
        return -1;
    }
}

// "1.5" as 15, for comparing versions.
int versionNumber(const std::string& version) {
    const std::size_t dot = version.find('.');
    if (dot == std::string::npos) return 0;
    try {
        return std::stoi(version.substr(0, dot)) * 10 + std::stoi(version.substr(dot + 1));
    } catch (const std::exception&) {
        return 0;
    }
}

// The object `object` as PDF text, as qpdf writes it, where every indirect
// object it refers to stands as its reference and is never read: qpdf drops a
// dictionary's entry whose value is null, and reads each object referred to
// to tell, so the catalog written by qpdf would read the whole page tree (an
// object for every page of a long report).
std::string unparseShallow(QPDFObjectHandle object, bool top = true) {
    if (!top && object.isIndirect()) return object.unparse();
    if (object.isDictionary()) {
        std::string text = "<< ";
        for (auto& [key, value] : object.getDictAsMap())
            if (value.isIndirect() || !value.isNull())
                text += QPDFObjectHandle::newName(key).unparse() + " " + unparseShallow(value, false) + " ";
        return text + ">>";
    }
    if (object.isArray()) {
        std::string text = "[ ";
        for (QPDFObjectHandle& item : object.getArrayAsVector()) text += unparseShallow(item, false) + " ";
        return text + "]";
    }
    return object.unparseResolved();
}

}  // namespace

int Document::writeUpdate(const std::string& path) {
    Impl& d = *impl_;
    if (d.origin.empty() || d.signature || d.security.level != 0 || d.replaceOutlines || !d.sources.empty() ||
        d.qpdf->isEncrypted())
        return kFailed;
    Source in(d.origin);
    const long long previous = in.file ? lastXref(in.file) : -1;
    if (previous < 0) return kFailed;

    // The objects the update gives anew: the catalog, and the information
    // dictionary when it stands as an object of its own.
    QPDFObjectHandle trailer = d.qpdf->getTrailer();
    QPDFObjectHandle root = d.qpdf->getRoot();
    QPDFObjectHandle info = trailer.getKey("/Info");
    if (!d.minimumVersion.empty() && versionNumber(d.minimumVersion) > versionNumber(d.qpdf->getPDFVersion()))
        root.replaceKey("/Version", QPDFObjectHandle::newName("/" + d.minimumVersion));
    std::map<QPDFObjGen, QPDFObjectHandle> objects{{root.getObjGen(), root}};
    if (info.isIndirect()) objects.emplace(info.getObjGen(), info);
    long long size = trailer.getKey("/Size").isInteger() ? trailer.getKey("/Size").getIntValue() : 0;
    for (const auto& [id, object] : objects) size = std::max<long long>(size, id.getObj() + 1);

    return writeWhole(path, [&](std::FILE* out) {
        if (std::fseek(in.file, 0, SEEK_SET) != 0) throw std::runtime_error("the drawn document cannot be read");
        long long offset = 0;
        std::array<char, 1 << 16> block;
        char last = '\n';
        for (std::size_t got; (got = std::fread(block.data(), 1, block.size(), in.file)) > 0;) {
            if (std::fwrite(block.data(), 1, got, out) != got) throw std::runtime_error(std::strerror(errno));
            offset += static_cast<long long>(got);
            last = block[got - 1];
        }
        if (std::ferror(in.file)) throw std::runtime_error("the drawn document cannot be read");
        std::string update = last == '\n' || last == '\r' ? "" : "\n";
        std::string xref = "xref\n";
        for (auto& [id, object] : objects) {
            char entry[64];
            std::snprintf(entry, sizeof entry, "%d 1\n%010lld %05d n\r\n", id.getObj(),
                          offset + static_cast<long long>(update.size()), id.getGen());
            xref += entry;
            update += std::to_string(id.getObj()) + " " + std::to_string(id.getGen()) + " obj\n" +
                      unparseShallow(object) + "\nendobj\n";
        }
        const long long xrefAt = offset + static_cast<long long>(update.size());
        update += xref + "trailer\n<< /Size " + std::to_string(size) + " /Root " + root.unparse();
        if (!info.isNull()) update += " /Info " + info.unparse();
        if (trailer.hasKey("/ID")) update += " /ID " + trailer.getKey("/ID").unparse();
        update += " /Prev " + std::to_string(previous) + " >>\nstartxref\n" + std::to_string(xrefAt) + "\n%%EOF\n";
        if (std::fwrite(update.data(), 1, update.size(), out) != update.size())
            throw std::runtime_error(std::strerror(errno));
    });
}

}  // namespace kits::pdf
