#include "kits/pdf/creator.h"

#include <cstdio>
#include <cstring>
#include <optional>

#include <fcntl.h>
#include <unistd.h>

#include <cairo-pdf.h>
#include <cairo.h>

#include "kits/pdf/wmf_draw.h"
#include "runtime/file_descriptor.h"
#include "runtime/report/page_files.h"
#include "runtime/report/wmf_file.h"

namespace kits::pdf {

struct Creator::Impl {
    // The PDF as cairo writes it; when it goes to a file, what is not yet
    // written there (cairo hands over a few bytes at a time, and each write
    // is a call into the system).
    std::string bytes;
    std::string streamPath;  // the file it goes to
    std::optional<rt::Fd> stream;
    int streamError = 0;  // of the first write into it that failed
    cairo_surface_t* surface = nullptr;
    cairo_t* cr = nullptr;
    std::vector<std::vector<std::uint8_t>> images;
    int firstImageId = 1;  // identifier of images[0]
    int pages = 0;         // pages started
    double pageHeight = 0;  // of the current page
    bool pageOpen = false;
    bool written = false;
    DrawOptions options;

    ~Impl() {
        if (cr) cairo_destroy(cr);
        if (surface) cairo_surface_destroy(surface);
        // A document given up before it was written leaves no part of itself.
        if (stream) std::remove(streamPath.c_str());
    }

    static constexpr std::size_t kStreamChunk = 64 * 1024;

    static cairo_status_t append(void* closure, const unsigned char* data, unsigned int length) {
        Impl& impl = *static_cast<Impl*>(closure);
        impl.bytes.append(reinterpret_cast<const char*>(data), length);
        if (impl.stream && impl.bytes.size() >= kStreamChunk) impl.flush();
        return impl.streamError ? CAIRO_STATUS_WRITE_ERROR : CAIRO_STATUS_SUCCESS;
    }
    // What the file has not been given yet, into it.
    void flush() {
        if (!streamError) streamError = rt::writeAll(stream->get(), bytes.data(), bytes.size());
        bytes.clear();
    }
};

Creator::Creator() : impl_(std::make_unique<Impl>()) {}
Creator::~Creator() = default;

int Creator::loadImages(const std::string& path, std::vector<int>& ids) {
    std::optional<std::vector<std::uint8_t>> file = rt::pageBytes(path);
    if (!file) return kNotFound;
    if (!rt::wmf::readPlaceableHeader(*file)) return kFailed;
    impl_->images.push_back(std::move(*file));
    ids.push_back(impl_->firstImageId + static_cast<int>(impl_->images.size()) - 1);
    return 1;
}

void Creator::releaseImages() {
    impl_->firstImageId += static_cast<int>(impl_->images.size());
    impl_->images.clear();
}

int Creator::addPage(double width, double height, int& page) {
    if (impl_->written || !(width > 0) || !(height > 0)) return kBadArgument;
    if (impl_->pageOpen) endPage(impl_->pages);
    if (!impl_->surface) {
        impl_->surface = cairo_pdf_surface_create_for_stream(Impl::append, impl_.get(), width, height);
        impl_->cr = cairo_create(impl_->surface);
    } else {
        cairo_pdf_surface_set_size(impl_->surface, width, height);
    }
    if (cairo_status(impl_->cr) != CAIRO_STATUS_SUCCESS) return kFailed;
    impl_->pageOpen = true;
    impl_->pageHeight = height;
    page = ++impl_->pages;
    return kOk;
}

int Creator::placeImage(int page, int image, double x, double y, double width, double height) {
    const int index = image - impl_->firstImageId;
    if (!impl_->pageOpen || page != impl_->pages || index < 0 || index >= static_cast<int>(impl_->images.size()))
        return kBadArgument;
    cairo_t* cr = impl_->cr;
    cairo_save(cr);
    cairo_translate(cr, x, impl_->pageHeight - y);
    const bool drawn = drawMetafile(cr, impl_->images[index], width, height, impl_->options);
    cairo_restore(cr);
    if (!drawn) return kFailed;
    return cairo_status(cr) == CAIRO_STATUS_SUCCESS ? kOk : kFailed;
}

int Creator::endPage(int page) {
    if (!impl_->pageOpen || page != impl_->pages) return kBadArgument;
    cairo_show_page(impl_->cr);
    impl_->pageOpen = false;
    return cairo_status(impl_->cr) == CAIRO_STATUS_SUCCESS ? kOk : kFailed;
}

int Creator::streamTo(const std::string& path) {
    if (impl_->surface || impl_->stream) return kBadArgument;
    rt::Fd file(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600));
    if (file.get() < 0) return kFailed;
    impl_->stream.emplace(std::move(file));
    impl_->streamPath = path;
    return kOk;
}

void Creator::setLinkWebAddresses(bool on) { impl_->options.linkWebAddresses = on; }

int Creator::write(const std::string& path) {
    if (impl_->written || impl_->pages == 0) return kFailed;
    if (impl_->pageOpen) endPage(impl_->pages);
    cairo_destroy(impl_->cr);
    impl_->cr = nullptr;
    cairo_surface_finish(impl_->surface);
    impl_->written = true;
    if (impl_->stream) {
        impl_->flush();
        const bool whole = path == impl_->streamPath && !impl_->streamError &&
                           cairo_surface_status(impl_->surface) == CAIRO_STATUS_SUCCESS &&
                           ::close(impl_->stream->release()) == 0;
        impl_->stream.reset();
        writeError_.clear();
        if (whole) return kOk;
        writeError_ = impl_->streamError ? std::strerror(impl_->streamError) : "the document could not be finished";
        std::remove(impl_->streamPath.c_str());
        return kFailed;
    }
    if (cairo_surface_status(impl_->surface) != CAIRO_STATUS_SUCCESS) return kFailed;
    return writeWhole(path, impl_->bytes);
}

}  // namespace kits::pdf
