// Pages of another PDF placed over or under the pages, and watermarks,
// which are drawn with cairo as a page of their own and placed the same way.

#include <cmath>
#include <map>

#include <cairo-pdf.h>
#include <cairo.h>
#include <qpdf/QPDFPageObjectHelper.hh>

#include "kits/pdf/document_impl.h"
#include "kits/pdf/font_faces.h"

namespace kits::pdf {

namespace {

// Puts the form over the page's contents, or under them, scaled to fit the
// page and centred.
void placeForm(QPDF& pdf, QPDFObjectHandle pageObject, QPDFObjectHandle form, bool under) {
    QPDFPageObjectHelper page(pageObject);
    QPDFObjectHandle resources = page.getAttribute("/Resources", true);
    if (!resources.isDictionary()) {
        resources = QPDFObjectHandle::newDictionary();
        pageObject.replaceKey("/Resources", resources);
    }
    if (!resources.getKey("/XObject").isDictionary()) resources.replaceKey("/XObject", QPDFObjectHandle::newDictionary());
    int suffix = 1;
    const std::string name = resources.getUniqueResourceName("/Fx", suffix);
    resources.getKey("/XObject").replaceKey(name, form);
    const std::string place =
        page.placeFormXObject(form, name, page.getMediaBox().getArrayAsRectangle(), true, true, true);
    if (under) {
        page.addPageContents(QPDFObjectHandle::newStream(&pdf, "q\n" + place + "\nQ\n"), true);
    } else {
        page.addPageContents(QPDFObjectHandle::newStream(&pdf, "q\n"), true);
        page.addPageContents(QPDFObjectHandle::newStream(&pdf, "\nQ\nq\n" + place + "\nQ\n"), false);
    }
}

cairo_status_t appendBytes(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

void setColor(cairo_t* cr, std::uint32_t c) {
    cairo_set_source_rgb(cr, (c & 0xFF) / 255.0, ((c >> 8) & 0xFF) / 255.0, ((c >> 16) & 0xFF) / 255.0);
}

// "Times New Roman Bold Italic" → the family and its style.
struct StyledFont {
    std::string family;
    bool bold = false;
    bool italic = false;
};
StyledFont styledFont(std::string name) {
    StyledFont font;
    for (bool found = true; found;) {
        found = false;
        for (auto [word, flag] : {std::pair{" Bold", &font.bold}, std::pair{" Italic", &font.italic}}) {
            const std::string_view w = word;
            if (name.size() > w.size() && name.compare(name.size() - w.size(), w.size(), w) == 0) {
                name.resize(name.size() - w.size());
                *flag = found = true;
            }
        }
    }
    font.family = name;
    return font;
}

// Draws the watermark on a page of the given size; false when its image cannot be read.
bool drawWatermark(cairo_t* cr, const Watermark& w, double pageWidth, double pageHeight) {
    double width = 0, height = 0;
    cairo_surface_t* image = nullptr;
    cairo_text_extents_t extents{};
    if (w.type == Watermark::Image) {
        image = cairo_image_surface_create_from_png(w.imageFile.c_str());
        if (cairo_surface_status(image) != CAIRO_STATUS_SUCCESS) {
            cairo_surface_destroy(image);
            return false;
        }
        const double naturalW = cairo_image_surface_get_width(image);
        const double naturalH = cairo_image_surface_get_height(image);
        width = w.imageWidth > 0 ? w.imageWidth : naturalW;
        height = w.imageHeight > 0 ? w.imageHeight : naturalH;
        if (w.keepAspect) {
            const double scale = std::min(width / naturalW, height / naturalH);
            width = naturalW * scale;
            height = naturalH * scale;
        }
    } else {
        const StyledFont font = styledFont(w.fontName);
        cairo_set_font_face(cr, fontFace(font.family, font.bold, font.italic));
        cairo_set_font_size(cr, w.fontSize > 0 ? w.fontSize : 48);
        cairo_text_extents(cr, w.text.c_str(), &extents);
        width = extents.width;
        height = extents.height;
    }

    const int column = w.align == 0 ? 1 : (w.align == 1 || w.align == 4 || w.align == 6) ? 0
                                        : (w.align == 3 || w.align == 5 || w.align == 8) ? 2 : 1;
    const int row = w.align == 0 ? 1 : w.align <= 3 ? 0 : w.align >= 6 ? 2 : 1;
    const double x = (pageWidth - width) * column / 2 + w.hOffset;
    const double y = (pageHeight - height) * row / 2 - w.vOffset;

    cairo_push_group(cr);
    cairo_translate(cr, x + width / 2, y + height / 2);
    cairo_rotate(cr, -w.angle * M_PI / 180);
    cairo_translate(cr, -width / 2, -height / 2);
    if (image) {
        cairo_scale(cr, width / cairo_image_surface_get_width(image), height / cairo_image_surface_get_height(image));
        cairo_set_source_surface(cr, image, 0, 0);
        cairo_paint(cr);
        cairo_surface_destroy(image);
    } else {
        // Filled text stays text; outlined text is drawn as its outline.
        cairo_move_to(cr, -extents.x_bearing, -extents.y_bearing);
        setColor(cr, w.fillColor);
        if (w.textMode == 0) {
            cairo_show_text(cr, w.text.c_str());
        } else {
            cairo_text_path(cr, w.text.c_str());
            if (w.textMode == 2) cairo_fill_preserve(cr);
            setColor(cr, w.strokeColor);
            cairo_set_line_width(cr, w.lineWidth);
            cairo_stroke(cr);
        }
    }
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, std::clamp(w.opacity, 0, 100) / 100.0);
    return true;
}

}  // namespace

bool drawImage(cairo_t* cr, const std::string& file, double width, double height) {
    cairo_surface_t* image = cairo_image_surface_create_from_png(file.c_str());
    const bool ok = cairo_surface_status(image) == CAIRO_STATUS_SUCCESS;
    if (ok) {
        const double w = cairo_image_surface_get_width(image), h = cairo_image_surface_get_height(image);
        const double scale = std::min(width / w, height / h);
        cairo_translate(cr, (width - w * scale) / 2, (height - h * scale) / 2);
        cairo_scale(cr, scale, scale);
        cairo_set_source_surface(cr, image, 0, 0);
        cairo_paint(cr);
    }
    cairo_surface_destroy(image);
    return ok;
}

QPDFObjectHandle Document::Impl::drawnForm(double width, double height, const std::function<bool(cairo_t*)>& draw) {
    auto bytes = std::make_shared<std::string>();
    cairo_surface_t* surface = cairo_pdf_surface_create_for_stream(appendBytes, bytes.get(), width, height);
    cairo_t* cr = cairo_create(surface);
    const bool drawn = draw(cr);
    cairo_destroy(cr);
    cairo_surface_finish(surface);
    const bool ok = drawn && cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    if (!ok) return {};
    auto drawnPdf = std::make_shared<QPDF>();
    drawnPdf->processMemoryFile("drawn page", bytes->data(), bytes->size());
    QPDFObjectHandle form =
        qpdf->copyForeignObject(QPDFPageObjectHelper(drawnPdf->getAllPages().at(0)).getFormXObjectForPage());
    sources.push_back(drawnPdf);
    sourceBytes.push_back(bytes);
    return form;
}

int Document::placeContents(Document& overlay, std::span<const OverlayPlacement> placements) {
    const auto targets = impl_->pages();
    const auto sources = overlay.impl_->pages();
    for (const auto& p : placements)
        if (p.page < 0 || p.page >= static_cast<int>(targets.size()) || p.overlayPage < 0 ||
            p.overlayPage >= static_cast<int>(sources.size()))
            return kBadArgument;
    try {
        std::map<int, QPDFObjectHandle> forms;  // by overlay page
        for (const auto& p : placements) {
            auto& form = forms[p.overlayPage];
            if (!form.isInitialized())
                form = impl_->qpdf->copyForeignObject(QPDFPageObjectHelper(sources[p.overlayPage]).getFormXObjectForPage());
            placeForm(*impl_->qpdf, targets[p.page], form, p.align == 1);
        }
    } catch (const std::exception&) {
        return kFailed;
    }
    impl_->keepSourceOf(*overlay.impl_);
    return kOk;
}

int Document::addWatermark(const Watermark& w) {
    if (w.type == Watermark::Image && w.imagePage != 0) return kBadArgument;
    const auto pages = impl_->pages();
    int first = 0, last = static_cast<int>(pages.size()) - 1;
    if (w.placement == 5) {
        if (w.firstPage < 0 || w.lastPage < w.firstPage || w.lastPage > last) return kBadArgument;
        first = w.firstPage;
        last = w.lastPage;
    }
    try {
        // One drawn page per page size.
        std::map<std::pair<double, double>, QPDFObjectHandle> forms;
        for (int i = first; i <= last; ++i) {
            const auto box = QPDFPageObjectHelper(pages[i]).getMediaBox().getArrayAsRectangle();
            const double width = box.urx - box.llx, height = box.ury - box.lly;
            auto& form = forms[{width, height}];
            if (!form.isInitialized()) {
                form = impl_->drawnForm(width, height, [&](cairo_t* cr) { return drawWatermark(cr, w, width, height); });
                if (!form.isInitialized()) return kFailed;
            }
            placeForm(*impl_->qpdf, pages[i], form, w.order == 1);
        }
    } catch (const std::exception&) {
        return kFailed;
    }
    return kOk;
}

}  // namespace kits::pdf
