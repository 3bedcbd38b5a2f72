#include "kits/pdf/document.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>

#include <qpdf/Buffer.hh>
#include <qpdf/QPDFExc.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>

#include "kits/pdf/document_impl.h"

namespace kits::pdf {

namespace {

std::shared_ptr<QPDF> emptyPdf() {
    auto pdf = std::make_shared<QPDF>();
    pdf->emptyPDF();
    pdf->setSuppressWarnings(true);
    return pdf;
}

// A document read from a file. A file of up to kWholeRead bytes is read
// whole and the document parsed from memory: its objects are then found
// without a seek of the file for each one. A larger one (a long report's
// pages) is parsed from the file as its objects are needed, so reading and
// writing it again never holds it whole.
constexpr std::uintmax_t kWholeRead = 16 << 20;

struct Reading {
    int code = kOk;  // kPasswordNeeded when the password does not open it
    std::shared_ptr<QPDF> pdf = std::make_shared<QPDF>();
    std::shared_ptr<std::string> bytes = std::make_shared<std::string>();
    bool fromFile = false;  // parsed from the file, not from `bytes`
};

Reading readFile(const std::string& path, const char* password) {
    Reading r;
    std::error_code unknownSize;
    const auto size = std::filesystem::file_size(path, unknownSize);
    r.fromFile = !unknownSize && size > kWholeRead;
    if (!r.fromFile) {
        std::ifstream in(path, std::ios::binary);
        // Read in blocks into room made for the whole file: a pass of thousands
        // of pages read a character at a time costs more than its parse.
        if (!unknownSize) r.bytes->reserve(size);
        std::array<char, 1 << 16> block;
        while (in.read(block.data(), block.size()) || in.gcount() > 0)
            r.bytes->append(block.data(), static_cast<std::size_t>(in.gcount()));
        if (!in.is_open() || in.bad()) {
            r.code = kNotFound;
            return r;
        }
    }
    r.pdf->setSuppressWarnings(true);
    try {
        if (r.fromFile)
            r.pdf->processFile(path.c_str(), password);
        else
            r.pdf->processMemoryFile(path.c_str(), r.bytes->data(), r.bytes->size(), password);
    } catch (const QPDFExc& e) {
        r.code = e.getErrorCode() == qpdf_e_password ? kPasswordNeeded : kFailed;
    } catch (const std::exception&) {
        r.code = kFailed;
    }
    return r;
}

}  // namespace

QPDFObjectHandle colorArray(std::uint32_t color) {
    return QPDFObjectHandle::newArray({QPDFObjectHandle::newReal((color & 0xFF) / 255.0, 4),
                                       QPDFObjectHandle::newReal(((color >> 8) & 0xFF) / 255.0, 4),
                                       QPDFObjectHandle::newReal(((color >> 16) & 0xFF) / 255.0, 4)});
}

QPDFObjectHandle rectArray(const Rect& r) {
    return QPDFObjectHandle::newFromRectangle(QPDFObjectHandle::Rectangle(
        std::min(r.left, r.right), std::min(r.top, r.bottom), std::max(r.left, r.right), std::max(r.top, r.bottom)));
}

Document::Impl::Impl() : qpdf(emptyPdf()) {}

void Document::Impl::adopt(std::shared_ptr<QPDF> read, std::shared_ptr<const std::string> bytes,
                           const std::string& path, bool fromFile) {
    *this = Impl{};
    qpdf = std::move(read);
    sourceBytes.push_back(std::move(bytes));
    if (fromFile) sourceFiles.push_back(path);
    origin = path;
}

Document::Document() : impl_(std::make_unique<Impl>()) {}
Document::~Document() = default;

int Document::read(const std::string& path) {
    Reading r = readFile(path, "");
    if (r.code == kPasswordNeeded) {
        impl_->readPath = path;
        impl_->needsPassword = true;
    }
    if (r.code != kOk) return r.code;
    impl_->adopt(r.pdf, r.bytes, path, r.fromFile);
    return kOk;
}

int Document::checkPassword(std::string_view password) {
    if (!impl_->needsPassword) return 0;
    Reading r = readFile(impl_->readPath, std::string(password).c_str());
    if (r.code != kOk) return 0;
    const int fits = r.pdf->ownerPasswordMatched() ? 2 : 1;
    impl_->adopt(r.pdf, r.bytes, impl_->readPath, r.fromFile);
    return fits;
}

int Document::finishRead() { return impl_->needsPassword ? kPasswordNeeded : kOk; }

int Document::pageCount() const { return static_cast<int>(impl_->pages().size()); }

namespace {

template <class T>
void appendNew(std::vector<T>& to, const std::vector<T>& from) {
    for (const T& item : from)
        if (std::find(to.begin(), to.end(), item) == to.end()) to.push_back(item);
}

}  // namespace

void Document::Impl::keepSourceOf(const Impl& source) {
    appendNew(sources, {source.qpdf});
    appendNew(sources, source.sources);
    appendNew(sourceBytes, source.sourceBytes);
    appendNew(sourceFiles, source.sourceFiles);
}

int Document::insertPagesFrom(Document& source, int first, int last, int before) {
    const auto& all = source.impl_->pages();
    if (first < 0 || last < first || last >= static_cast<int>(all.size())) return kBadArgument;
    if (before != -1 && (before < 0 || before >= pageCount())) return kBadArgument;
    // The pages to copy and the page they go before, taken before the copy
    // changes either list (source and target may be one document).
    const std::vector<QPDFObjectHandle> from(all.begin() + first, all.begin() + last + 1);
    const QPDFObjectHandle anchor = before == -1 ? QPDFObjectHandle() : impl_->pages()[before];
    try {
        QPDFPageDocumentHelper helper(*impl_->qpdf);
        for (const QPDFObjectHandle& page : from) {
            if (before == -1)
                helper.addPage(QPDFPageObjectHelper(page), false);
            else
                helper.addPageAt(QPDFPageObjectHelper(page), true, QPDFPageObjectHelper(anchor));
        }
    } catch (const std::exception&) {
        return kFailed;
    }
    if (source.impl_->qpdf != impl_->qpdf) impl_->keepSourceOf(*source.impl_);
    return kOk;
}

int Document::removePages(int first, int last) {
    if (first < 0 || last < first || last >= pageCount()) return kBadArgument;
    try {
        QPDFPageDocumentHelper helper(*impl_->qpdf);
        // Taken out from the last, so the numbers of those still to go stay put.
        for (int i = last; i >= first; --i) helper.removePage(QPDFPageObjectHelper(impl_->pages()[i]));
    } catch (const std::exception&) {
        return kFailed;
    }
    return kOk;
}

int Document::setInfo(InfoItem item, std::string_view text) {
    static constexpr const char* kKeys[] = {"/Title", "/Subject", "/Author", "/Keywords", "/Creator"};
    QPDFObjectHandle trailer = impl_->qpdf->getTrailer();
    QPDFObjectHandle info = trailer.getKey("/Info");
    if (!info.isDictionary()) {
        info = impl_->qpdf->makeIndirectObject(QPDFObjectHandle::newDictionary());
        trailer.replaceKey("/Info", info);
    }
    info.replaceKey(kKeys[static_cast<int>(item)], QPDFObjectHandle::newUnicodeString(std::string(text)));
    return kOk;
}

int Document::setVersion(int code) {
    const int major = code >> 4;
    const int minor = code & 0xF;
    if (!((major == 1 && minor <= 7) || (major == 2 && minor == 0))) return kBadArgument;
    impl_->minimumVersion = std::to_string(major) + "." + std::to_string(minor);
    return kOk;
}

int Document::setPageLayout(int layout) {
    static constexpr const char* kNames[] = {"/SinglePage", "/OneColumn", "/TwoColumnLeft", "/TwoColumnRight"};
    if (layout < 0 || layout > 3) return kBadArgument;
    impl_->qpdf->getRoot().replaceKey("/PageLayout", QPDFObjectHandle::newName(kNames[layout]));
    return kOk;
}

int Document::setPageMode(int mode) {
    static constexpr const char* kNames[] = {"/UseNone", "/UseOutlines", "/UseThumbs", "/FullScreen"};
    if (mode < 0 || mode > 3) return kBadArgument;
    impl_->qpdf->getRoot().replaceKey("/PageMode", QPDFObjectHandle::newName(kNames[mode]));
    return kOk;
}

int Document::setViewerPreferences(int preferences) {
    static constexpr const char* kKeys[] = {"/HideToolbar", "/HideMenubar",  "/HideWindowUI",
                                            "/FitWindow",   "/CenterWindow", "/DisplayDocTitle"};
    if (preferences < 0 || preferences >= 64) return kBadArgument;
    if (preferences == 0) return kOk;
    QPDFObjectHandle prefs = QPDFObjectHandle::newDictionary();
    for (int bit = 0; bit < 6; ++bit)
        if (preferences & (1 << bit)) prefs.replaceKey(kKeys[bit], QPDFObjectHandle::newBool(true));
    impl_->qpdf->getRoot().replaceKey("/ViewerPreferences", prefs);
    return kOk;
}

int Document::setSecurity(int level, int keyLength, int permissions, std::string_view ownerPassword,
                          std::string_view userPassword) {
    if (level < 0 || level > 3 || (level == 1 && keyLength != 40 && keyLength != 128)) return kBadArgument;
    impl_->security = {level, keyLength, permissions, std::string(ownerPassword), std::string(userPassword)};
    return kOk;
}

void Document::Impl::applySecurity(QPDFWriter& writer) const {
    const auto& s = security;
    if (s.level == 0) return;
    const auto allowed = [&](int bit) { return (s.permissions & bit) != 0; };
    const qpdf_r3_print_e print = !allowed(kAllowPrint)             ? qpdf_r3p_none
                                  : allowed(kAllowPrintHighQuality) ? qpdf_r3p_full
                                                                    : qpdf_r3p_low;
    const char* user = s.user.c_str();
    const char* owner = s.owner.c_str();
    if (s.level == 1 && s.keyLength == 40)
        writer.setR2EncryptionParametersInsecure(user, owner, allowed(kAllowPrint), allowed(kAllowModify),
                                                 allowed(kAllowCopy), allowed(kAllowAnnotate));
    else if (s.level == 1)
        writer.setR3EncryptionParametersInsecure(user, owner, allowed(kAllowAccessibility), allowed(kAllowCopy),
                                                 allowed(kAllowAssemble), allowed(kAllowAnnotate),
                                                 allowed(kAllowFillForms), allowed(kAllowModify), print);
    else if (s.level == 2)
        writer.setR4EncryptionParametersInsecure(user, owner, allowed(kAllowAccessibility), allowed(kAllowCopy),
                                                 allowed(kAllowAssemble), allowed(kAllowAnnotate),
                                                 allowed(kAllowFillForms), allowed(kAllowModify), print, true, true);
    else
        writer.setR6EncryptionParameters(user, owner, allowed(kAllowAccessibility), allowed(kAllowCopy),
                                         allowed(kAllowAssemble), allowed(kAllowAnnotate), allowed(kAllowFillForms),
                                         allowed(kAllowModify), print, true);
}

int Document::compressStreams() {
    impl_->compress = true;
    return kOk;
}

void Document::Impl::prepareWriter(QPDFWriter& writer) {
    writeOutlines();
    if (compress) {
        writer.setCompressStreams(true);
        writer.setObjectStreamMode(qpdf_o_generate);
    } else {
        // Streams are copied as they are stored: decoding and packing
        // them again would only cost time.
        writer.setDecodeLevel(qpdf_dl_none);
    }
    if (!minimumVersion.empty()) writer.setMinimumPDFVersion(minimumVersion);
    applySecurity(writer);
}

int Document::Impl::writeBytes(std::string& out) {
    try {
        QPDFWriter writer(*qpdf);
        writer.setOutputMemory();
        prepareWriter(writer);
        if (signature) return writeSigned(writer, out);
        writer.write();
        auto buffer = writer.getBufferSharedPointer();
        out.assign(reinterpret_cast<const char*>(buffer->getBuffer()), buffer->getSize());
        return kOk;
    } catch (const std::exception&) {
        return kFailed;
    }
}

bool Document::Impl::readsFrom(const std::string& path) const {
    for (const std::string& file : sourceFiles) {
        std::error_code unknown;
        if (std::filesystem::equivalent(file, path, unknown)) return true;
    }
    return false;
}

int Document::write(const std::string& path) {
    // A signature is filled into the bytes once written; a file this
    // document still reads its objects from is not written while it is
    // read: both go through memory.
    if (impl_->signature || impl_->readsFrom(path)) {
        std::string bytes;
        const int result = impl_->writeBytes(bytes);
        if (result != kOk) return result;
        return writeWhole(path, bytes);
    }
    // Otherwise the file is written as qpdf goes, never held whole.
    return writeWhole(path, [&](std::FILE* out) {
        QPDFWriter writer(*impl_->qpdf);
        writer.setOutputFile(path.c_str(), out, false);
        impl_->prepareWriter(writer);
        writer.write();
    });
}

}  // namespace kits::pdf
