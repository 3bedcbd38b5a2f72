#include "kits/pdf/creator.h"

#include <optional>

#include <cairo-pdf.h>
#include <cairo.h>

#include "kits/pdf/wmf_draw.h"
#include "runtime/report/page_files.h"
#include "runtime/report/wmf_file.h"

namespace kits::pdf {

struct Creator::Impl {
    std::string bytes;  // the PDF as cairo writes it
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
    }

    static cairo_status_t append(void* closure, const unsigned char* data, unsigned int length) {
        static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
        return CAIRO_STATUS_SUCCESS;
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
        impl_->surface = cairo_pdf_surface_create_for_stream(Impl::append, &impl_->bytes, width, height);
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

void Creator::setLinkWebAddresses(bool on) { impl_->options.linkWebAddresses = on; }

int Creator::write(const std::string& path) {
    if (impl_->written || impl_->pages == 0) return kFailed;
    if (impl_->pageOpen) endPage(impl_->pages);
    cairo_destroy(impl_->cr);
    impl_->cr = nullptr;
    cairo_surface_finish(impl_->surface);
    impl_->written = true;
    if (cairo_surface_status(impl_->surface) != CAIRO_STATUS_SUCCESS) return kFailed;
    return writeWhole(path, impl_->bytes);
}

}  // namespace kits::pdf
