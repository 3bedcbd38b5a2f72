// Writing a layout's text, in the form the reader takes back.

#include <cstdio>
#include <optional>

#include "kits/formmaker/form_layout.h"
#include "runtime/files.h"
#include "runtime/new_file.h"

namespace kits::formmaker {

namespace {

// Turns a FormLayout into text and writes that text to a file. layoutText puts the settings of the
// whole form first, then one line per band with its objects indented beneath it. The small helpers
// give the keyword for an enum value or style set, and objectLine adds the clauses that an
// object's kind calls for. Several clauses are left out when their field is blank or at its
// default, so a missing clause carries meaning.
std::string quote(std::string_view s) {
    std::string out = "\"";
    for (char c : s) {
        // A quote inside the text is doubled: 5" pipe is written as "5"" pipe".
        if (c == '"') out += '"';
        out += c;
    }
    return out + '"';
}

const char* bandWord(BandKind k) {
    switch (k) {
        case BandKind::PageHeader: return "PAGEHEADER";
        case BandKind::PageFooter: return "PAGEFOOTER";
        case BandKind::ReportHeader: return "REPORTHEADER";
        case BandKind::Summary: return "SUMMARY";
        case BandKind::GroupHeader: return "GROUPHEADER";
        case BandKind::GroupFooter: return "GROUPFOOTER";
        case BandKind::Detail: return "DETAIL";
    }
    // Reached only by a value that has no case above.
    return "";
}

const char* objectWord(ObjectKind k) {
    switch (k) {
        case ObjectKind::Label: return "LABEL";
        case ObjectKind::Field: return "FIELD";
        case ObjectKind::Total: return "TOTAL";
        case ObjectKind::Line: return "LINE";
        case ObjectKind::Box: return "BOX";
        case ObjectKind::Image: return "IMAGE";
    }
    return "";
}

std::string styleWord(unsigned style) {
    std::string out;
    if (style & rt::kBold) out += "+BOLD";
    if (style & rt::kItalic) out += "+ITALIC";
    if (style & rt::kUnderline) out += "+UNDERLINE";
    // Each word was added with a plus in front, so the first character is dropped: +BOLD+UNDERLINE
    // becomes BOLD+UNDERLINE.
    return out.empty() ? "REGULAR" : out.substr(1);
}

std::string objectLine(const FormObject& o) {
    std::string s = std::string(objectWord(o.kind)) + ' ' + std::to_string(o.box.x) + ' ' + std::to_string(o.box.y) +
                    ' ' + std::to_string(o.box.width) + ' ' + std::to_string(o.box.height);
    if (o.kind == ObjectKind::Total) {
        // Indexed by the enum's value, so the words must stay in the order of TotalKind.
        static const char* kinds[] = {"SUM", "COUNT", "MIN", "MAX"};
        s += std::string(" ") + kinds[static_cast<int>(o.total)];
    }
    // Lines and boxes have no text. A total's expression falls between its kind and its reset, as
    // in TOTAL 10 20 60 12 SUM "Amount" RESET GROUP.
    if (o.kind != ObjectKind::Line && o.kind != ObjectKind::Box) s += ' ' + quote(o.text);
    if (o.kind == ObjectKind::Total) {
        static const char* resets[] = {"GROUP", "PAGE", "REPORT"};
        s += std::string(" RESET ") + resets[static_cast<int>(o.reset)];
    }
    if (o.kind == ObjectKind::Label || o.kind == ObjectKind::Field || o.kind == ObjectKind::Total) {
        if (!o.picture.empty()) s += " PICTURE " + quote(o.picture);
        if (!o.font.empty()) s += " FONT " + quote(o.font);
        if (o.size > 0) s += " SIZE " + std::to_string(static_cast<int>(o.size));
        if (o.style != rt::kRegular) s += " STYLE " + styleWord(o.style);
        // Left alignment has no clause of its own.
        if (o.align == rt::Align::Right) s += " ALIGN RIGHT";
        if (o.align == rt::Align::Center) s += " ALIGN CENTER";
    }
    if (o.kind == ObjectKind::Line) s += " WIDTH " + std::to_string(o.pen);
    if (o.kind == ObjectKind::Box) {
        s += " BORDER " + std::to_string(o.pen);
        if (o.fill != rt::kNoColour) {
            char hex[8];
            // The lowest byte of the colour is red, so 0x0000FF is written as #FF0000. The buffer
            // holds the hash, six digits and the closing zero.
            std::snprintf(hex, sizeof hex, "#%02X%02X%02X", o.fill & 0xFF, o.fill >> 8 & 0xFF, o.fill >> 16 & 0xFF);
            s += std::string(" FILL ") + hex;
        }
    }
    return s;
}

}  // namespace

std::string layoutText(const FormLayout& f) {
    std::string s = "VLMFORM 1\n";
    s += "TYPE " + quote(f.reportType) + "\n";
    s += "NAME " + quote(f.reportName) + "\n";
    // The paper size is written as stored, not turned for landscape; FormPrint swaps the sides
    // when it lays out the page.
    s += "PAPER " + std::to_string(f.paper.width) + ' ' + std::to_string(f.paper.height) + "\n";
    s += std::string("ORIENTATION ") + (f.landscape ? "LANDSCAPE" : "PORTRAIT") + "\n";
    s += "MARGINS " + std::to_string(f.marginLeft) + ' ' + std::to_string(f.marginTop) + ' ' +
         std::to_string(f.marginRight) + ' ' + std::to_string(f.marginBottom) + "\n";
    s += "COPIES " + std::to_string(f.copies) + "\n";
    s += "FILTER " + quote(f.filter) + "\n";
    s += "ORDER " + quote(f.order) + "\n";
    // DEFAULT without quotes stands for a blank printer name, which keeps it apart from a printer
    // whose name is "DEFAULT".
    s += "PRINTER " + (f.printer.empty() ? std::string("DEFAULT") : quote(f.printer)) + "\n";
    for (const FormBand& b : f.bands) {
        s += std::string("BAND ") + bandWord(b.kind) + " HEIGHT " + std::to_string(b.height);
        if (!b.breakOn.empty()) s += " BREAK " + quote(b.breakOn);
        if (b.pageBreakAfter) s += " PAGEBREAK";
        s += "\n";
        for (const FormObject& o : b.objects) s += "  " + objectLine(o) + "\n";
    }
    return s;
}

void writeLayoutFile(const FormLayout& layout, const std::string& path) {
    // A layout is one of the company's own files: written whole as any
    // output is, nothing refused.
    rt::NewFile out(path, std::nullopt, true);
    out.write(layoutText(layout));
    // Reached only when the write has returned without an exception.
    out.commit();
}

}  // namespace kits::formmaker
