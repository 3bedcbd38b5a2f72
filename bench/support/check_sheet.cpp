#include "support/check_sheet.h"

#include <stdexcept>
#include <variant>

#include "kits/pdf/font_faces.h"
#include "runtime/report/report.h"
#include "suite/data/check_files.h"
#include "vlmap/checkforms/laser_layout.h"

namespace bench {

// The sheet as the report engine lays it out, read back from its page file.
rt::PageDrawing magneticSheet() {
    rt::Report report(vlmap::checkforms::laserLayout().report);
    for (const char* use : {"STUB:Company", "GROUPMAGNETIC9085", "GROUPMAGNETIC9085VOID"}) report.unhide(use);
    report.hide("CHECK9085:Number");
    APCP.OPEN();
    APCP.SET();
    APCP.NEXT();
    for (const char* band : {"SPACE", "SPACE", "CHECK9085", "STUB", "SEPARATOR", "STUB", "PAGEBREAK"})
        report.print(band);
    APCP.CLOSE();
    report.endPage();
    if (!report.pageQueue().get(1)) throw std::runtime_error("the sheet made no page");
    return rt::readPageFile(report.pageQueue().FILENAME);
}

namespace {

double pt(int thousandths) { return thousandths * 0.072; }

void setColour(cairo_t* cr, rt::Colour c) {
    cairo_set_source_rgb(cr, ((c >> 16) & 0xFF) / 255.0, ((c >> 8) & 0xFF) / 255.0, (c & 0xFF) / 255.0);
}

}  // namespace

void drawPage(cairo_t* cr, const rt::PageDrawing& page) {
    for (const rt::PageItem& item : page.items) {
        if (const auto* t = std::get_if<rt::PageText>(&item)) {
            setColour(cr, t->colour);
            cairo_set_font_face(cr, kits::pdf::fontFace(t->font.family, t->font.bold, t->font.italic));
            cairo_set_font_size(cr, pt(t->font.height));
            cairo_move_to(cr, pt(t->x), pt(t->y));
            cairo_show_text(cr, t->text.c_str());
        } else if (const auto* l = std::get_if<rt::PageLine>(&item)) {
            setColour(cr, l->colour);
            cairo_set_line_width(cr, pt(l->width));
            cairo_move_to(cr, pt(l->x1), pt(l->y1));
            cairo_line_to(cr, pt(l->x2), pt(l->y2));
            cairo_stroke(cr);
        } else if (const auto* r = std::get_if<rt::PageRect>(&item)) {
            cairo_rectangle(cr, pt(r->box.x), pt(r->box.y), pt(r->box.width), pt(r->box.height));
            if (r->fill != rt::kNoColour) {
                setColour(cr, r->fill);
                cairo_fill_preserve(cr);
            }
            if (r->border > 0) {
                setColour(cr, r->borderColour);
                cairo_set_line_width(cr, pt(r->border));
                cairo_stroke_preserve(cr);
            }
            cairo_new_path(cr);
        } else if (const auto* p = std::get_if<rt::PagePolygon>(&item)) {
            setColour(cr, p->fill);
            for (const auto& point : p->points) cairo_line_to(cr, pt(point.x), pt(point.y));
            cairo_close_path(cr);
            cairo_fill(cr);
        }
    }
}

}  // namespace bench
