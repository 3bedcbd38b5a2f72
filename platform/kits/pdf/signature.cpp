// Digital signatures: a signature field whose value is a detached CMS
// (PKCS#7) signature over the whole written file but the signature itself.
//
// The document is written with a placeholder signature of fixed size and a
// placeholder byte range; the byte range is then filled in with the
// placeholder's place, the bytes around it are signed, and the signature
// goes into the placeholder. The field is taken out of the document again
// afterwards, so a later write starts from the unsigned document.

#include <cstdio>
#include <ctime>
#include <memory>
#include <mutex>
#include <vector>

#include <cairo.h>
#include <openssl/cms.h>
#include <openssl/pkcs12.h>
#include <openssl/x509.h>
#include <qpdf/Buffer.hh>

#include "kits/pdf/document_impl.h"

namespace kits::pdf {

namespace {

constexpr std::size_t kSignatureBytes = 16384;  // room for the CMS signature
constexpr const char* kRangePlaceholder = "9999999999";

QPDFObjectHandle text(const std::string& t) { return QPDFObjectHandle::newUnicodeString(t); }

std::string pdfDateNow() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "D:%Y%m%d%H%M%S+00'00'", &utc);
    return buffer;
}

struct Signer {
    EVP_PKEY* key = nullptr;
    X509* certificate = nullptr;
    STACK_OF(X509)* chain = nullptr;
    ~Signer() {
        EVP_PKEY_free(key);
        X509_free(certificate);
        sk_X509_pop_free(chain, X509_free);
    }
    bool load(const std::string& file, const std::string& password) {
        FILE* f = std::fopen(file.c_str(), "rb");
        if (!f) return false;
        PKCS12* p12 = d2i_PKCS12_fp(f, nullptr);
        std::fclose(f);
        if (!p12) return false;
        const bool ok = PKCS12_parse(p12, password.c_str(), &key, &certificate, &chain) == 1 && key && certificate;
        PKCS12_free(p12);
        return ok;
    }
    // The DER of a detached CMS signature over the data; empty on failure.
    std::string sign(const std::string& data) const {
        BIO* in = BIO_new_mem_buf(data.data(), static_cast<int>(data.size()));
        CMS_ContentInfo* cms = CMS_sign(certificate, key, chain, in, CMS_DETACHED | CMS_BINARY);
        BIO_free(in);
        std::string der;
        if (cms) {
            unsigned char* out = nullptr;
            const int length = i2d_CMS_ContentInfo(cms, &out);
            if (length > 0) der.assign(reinterpret_cast<char*>(out), static_cast<std::size_t>(length));
            OPENSSL_free(out);
            CMS_ContentInfo_free(cms);
        }
        return der;
    }
};

struct Installed {
    std::string file, password;
};
std::mutex installedMutex;
std::vector<Installed> installed;  // handle n is entry n - 1

// Fills the byte range and the signature into the written file.
bool fillSignature(std::string& file, const Signer& signer) {
    const std::string contents = "<" + std::string(2 * kSignatureBytes, '0') + ">";
    const std::size_t at = file.find(contents);
    // The placeholder range is the /ByteRange followed closely by the placeholder number.
    std::size_t placeholder = std::string::npos;
    for (std::size_t key = file.find("/ByteRange"); key != std::string::npos && placeholder == std::string::npos;
         key = file.find("/ByteRange", key + 1)) {
        const std::size_t number = file.find(kRangePlaceholder, key);
        if (number != std::string::npos && number - key < 32) placeholder = number;
    }
    if (at == std::string::npos || placeholder == std::string::npos) return false;
    const std::size_t open = file.rfind('[', placeholder);
    const std::size_t close = file.find(']', placeholder);
    if (open == std::string::npos || close == std::string::npos) return false;

    const std::size_t after = at + contents.size();
    std::string range = "[0 " + std::to_string(at) + " " + std::to_string(after) + " " +
                        std::to_string(file.size() - after) + "]";
    if (range.size() > close - open + 1) return false;
    range.insert(range.size() - 1, close - open + 1 - range.size(), ' ');
    file.replace(open, range.size(), range);

    const std::string der = signer.sign(file.substr(0, at) + file.substr(after));
    if (der.empty() || der.size() > kSignatureBytes) return false;
    static constexpr char kHex[] = "0123456789ABCDEF";
    for (std::size_t i = 0; i < der.size(); ++i) {
        const auto byte = static_cast<unsigned char>(der[i]);
        file[at + 1 + 2 * i] = kHex[byte >> 4];
        file[at + 2 + 2 * i] = kHex[byte & 0xF];
    }
    return true;
}

}  // namespace

int installCertificate(const std::string& file, const std::string& password) {
    if (!Signer().load(file, password)) return 0;
    std::lock_guard lock(installedMutex);
    installed.push_back({file, password});
    return static_cast<int>(installed.size());
}

int Document::sign(const SignRequest& request) {
    if (!impl_->validPage(request.page)) return kBadArgument;
    if (!request.imageFile.empty()) {
        cairo_surface_t* image = cairo_image_surface_create_from_png(request.imageFile.c_str());
        const bool readable = cairo_surface_status(image) == CAIRO_STATUS_SUCCESS;
        cairo_surface_destroy(image);
        if (!readable) return kNotFound;
    }
    impl_->signature = request;
    return kOk;
}

int Document::Impl::writeSigned(QPDFWriter& writer, std::string& out) {
    SignRequest request = *signature;
    if (request.installedCertificate != 0) {
        std::lock_guard lock(installedMutex);
        if (request.installedCertificate < 0 || request.installedCertificate > static_cast<int>(installed.size()))
            return kBadArgument;
        request.certificateFile = installed[request.installedCertificate - 1].file;
        request.password = installed[request.installedCertificate - 1].password;
    }
    Signer signer;
    if (!signer.load(request.certificateFile, request.password)) return kFailed;

    QPDFObjectHandle page = pages().at(request.page);
    QPDFObjectHandle root = qpdf->getRoot();
    QPDFObjectHandle oldAnnots = page.getKey("/Annots");
    QPDFObjectHandle oldForm = root.getKey("/AcroForm");

    QPDFObjectHandle value = qpdf->makeIndirectObject(QPDFObjectHandle::newDictionary());
    value.replaceKey("/Type", QPDFObjectHandle::newName("/Sig"));
    value.replaceKey("/Filter", QPDFObjectHandle::newName("/Adobe.PPKLite"));
    value.replaceKey("/SubFilter", QPDFObjectHandle::newName("/adbe.pkcs7.detached"));
    value.replaceKey("/ByteRange", QPDFObjectHandle::parse(std::string("[0 ") + kRangePlaceholder + " " +
                                                           kRangePlaceholder + " " + kRangePlaceholder + "]"));
    value.replaceKey("/Contents", QPDFObjectHandle::newString(std::string(kSignatureBytes, '\0')));
    value.replaceKey("/M", QPDFObjectHandle::newString(pdfDateNow()));
    if (!request.reason.empty()) value.replaceKey("/Reason", text(request.reason));
    if (!request.location.empty()) value.replaceKey("/Location", text(request.location));
    if (!request.contact.empty()) value.replaceKey("/ContactInfo", text(request.contact));

    QPDFObjectHandle rect = rectArray(request.rect);
    const auto box = rect.getArrayAsRectangle();
    const double width = box.urx - box.llx, height = box.ury - box.lly;
    QPDFObjectHandle look;
    if (!request.imageFile.empty() && width > 0 && height > 0) {
        look = drawnForm(width, height, [&](cairo_t* cr) { return drawImage(cr, request.imageFile, width, height); });
        if (!look.isInitialized()) return kFailed;
    } else {
        look = QPDFObjectHandle::newStream(qpdf.get(), "");
        look.getDict().replaceKey("/Type", QPDFObjectHandle::newName("/XObject"));
        look.getDict().replaceKey("/Subtype", QPDFObjectHandle::newName("/Form"));
        look.getDict().replaceKey("/BBox", QPDFObjectHandle::newArray(QPDFObjectHandle::Rectangle(0, 0, width, height)));
    }

    QPDFObjectHandle field = qpdf->makeIndirectObject(QPDFObjectHandle::newDictionary());
    field.replaceKey("/Type", QPDFObjectHandle::newName("/Annot"));
    field.replaceKey("/Subtype", QPDFObjectHandle::newName("/Widget"));
    field.replaceKey("/FT", QPDFObjectHandle::newName("/Sig"));
    field.replaceKey("/T", QPDFObjectHandle::newString("Signature1"));
    field.replaceKey("/F", QPDFObjectHandle::newInteger(132));  // printed, locked
    field.replaceKey("/Rect", rect);
    field.replaceKey("/P", page);
    field.replaceKey("/V", value);
    field.replaceKey("/AP", QPDFObjectHandle::newDictionary());
    field.getKey("/AP").replaceKey("/N", look);

    QPDFObjectHandle annots = oldAnnots.isArray() ? oldAnnots.shallowCopy() : QPDFObjectHandle::newArray();
    annots.appendItem(field);
    page.replaceKey("/Annots", annots);
    QPDFObjectHandle form = oldForm.isDictionary() ? oldForm.shallowCopy() : QPDFObjectHandle::newDictionary();
    QPDFObjectHandle fields = form.getKey("/Fields").isArray() ? form.getKey("/Fields").shallowCopy()
                                                                : QPDFObjectHandle::newArray();
    fields.appendItem(field);
    form.replaceKey("/Fields", fields);
    form.replaceKey("/SigFlags", QPDFObjectHandle::newInteger(3));
    root.replaceKey("/AcroForm", form);

    int result = kFailed;
    try {
        writer.setObjectStreamMode(qpdf_o_disable);  // the signature must be readable in the file's bytes
        writer.write();
        auto buffer = writer.getBufferSharedPointer();
        out.assign(reinterpret_cast<const char*>(buffer->getBuffer()), buffer->getSize());
        if (fillSignature(out, signer)) result = kOk;
    } catch (const std::exception&) {
    }
    if (oldAnnots.isInitialized() && !oldAnnots.isNull())
        page.replaceKey("/Annots", oldAnnots);
    else
        page.removeKey("/Annots");
    if (oldForm.isInitialized() && !oldForm.isNull())
        root.replaceKey("/AcroForm", oldForm);
    else
        root.removeKey("/AcroForm");
    if (result != kOk) out.clear();
    return result;
}

}  // namespace kits::pdf
