#pragma once
// The plain side of the report-to-PDF benchmarks: pages drawn straight with
// cairo into a PDF that is thrown away as it is written. Bands go down the
// page in the reports' thousandths of an inch; a band that does not fit
// starts a new page, which begins with its head.

#include <functional>
#include <utility>
#include <string>

#include <cairo/cairo-pdf.h>
#include <cairo/cairo.h>

#include "kits/pdf/font_faces.h"

namespace bench {

class PlainPages {
public:
    struct Sheet {
        double width = 612, height = 792;  // points
        int bodyTop = 1360;                // thousandths of an inch from the page's top
        int bodyHeight = 8250;
        double widen = 1.0;                // across, the layout's positions times this
    };
    // `head` draws each page's head and foot by place() and text().
    PlainPages(const Sheet& sheet, std::function<void(PlainPages&)> head)
        : sheet_(sheet),
          head_(std::move(head)),
          surface_(cairo_pdf_surface_create_for_stream(discard, nullptr, sheet.width, sheet.height)),
          cr_(cairo_create(surface_)) {
        cairo_set_font_face(cr_, kits::pdf::fontFace("Liberation Sans Narrow", false, false));
        cairo_set_font_size(cr_, 8);
        cairo_set_line_width(cr_, 0.36);
        newPage();
    }
    ~PlainPages() {
        cairo_destroy(cr_);
        cairo_surface_finish(surface_);
        cairo_surface_destroy(surface_);
    }
    PlainPages(const PlainPages&) = delete;
    PlainPages& operator=(const PlainPages&) = delete;

    // Room for a band of `height`, on a new page when this one is full.
    void band(int height) {
        if (y_ + height > sheet_.bodyHeight) {
            cairo_show_page(cr_);
            ++pages_;
            newPage();
        }
        top_ = y_;
        y_ += height;
    }
    // The top of what the head draws next, from the body's top.
    void place(int top) { top_ = top; }
    void text(int x, int y, const std::string& s) {
        cairo_move_to(cr_, left(x), (sheet_.bodyTop + top_ + y + 120) * 0.072);
        cairo_show_text(cr_, s.c_str());
    }
    void rule(int x, int y, int length) {
        cairo_move_to(cr_, left(x), (sheet_.bodyTop + top_ + y) * 0.072);
        cairo_rel_line_to(cr_, length * sheet_.widen * 0.072, 0);
        cairo_stroke(cr_);
    }
    int pages() const { return pages_; }

private:
    static cairo_status_t discard(void*, const unsigned char*, unsigned int) { return CAIRO_STATUS_SUCCESS; }
    double left(int x) const { return (500 + x * sheet_.widen) * 0.072; }
    void newPage() {
        y_ = 0;
        head_(*this);
    }

    Sheet sheet_;
    std::function<void(PlainPages&)> head_;
    cairo_surface_t* surface_;
    cairo_t* cr_;
    int pages_ = 1, y_ = 0, top_ = 0;
};

}  // namespace bench
