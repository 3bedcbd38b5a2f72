// Page drawings as text.

#include "runtime/report/page_dump.h"

#include <cstdio>

#include "runtime/report/page_file.h"

namespace rt {

namespace {

std::string colour(Colour c) {
    if (c == kNoColour) return "none";
    char buf[8];
    std::snprintf(buf, sizeof buf, "#%02X%02X%02X", c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
    return buf;
}

std::string at(int x, int y) { return std::to_string(x) + "," + std::to_string(y); }
std::string size(int w, int h) { return std::to_string(w) + "x" + std::to_string(h); }

std::string quoted(std::string_view s) {
    std::string out = "\"";
    for (char ch : s) {
        if (ch == '"' || ch == '\\') out += '\\';
        out += ch;
    }
    return out + "\"";
}

std::string line(const PageText& t) {
    char pt[16];
    std::snprintf(pt, sizeof pt, "%.1fpt", t.font.height * 72.0 / 1000.0);
    std::string s = "text " + at(t.x, t.y) + " " + quoted(t.font.family) + " " + pt;
    if (t.font.bold) s += " bold";
    if (t.font.italic) s += " italic";
    if (t.font.underline) s += " underline";
    s += " " + colour(t.colour);
    if (t.clip) s += " clip " + at(t.clip->x, t.clip->y) + " " + size(t.clip->width, t.clip->height);
    return s + " " + quoted(t.text);
}
std::string line(const PageLine& l) {
    return "line " + at(l.x1, l.y1) + " " + at(l.x2, l.y2) + " width " + std::to_string(l.width) + " " +
           colour(l.colour);
}
std::string line(const PageRect& r) {
    std::string s = "rect " + at(r.box.x, r.box.y) + " " + size(r.box.width, r.box.height);
    if (r.border > 0) s += " border " + std::to_string(r.border) + " " + colour(r.borderColour);
    return s + " fill " + colour(r.fill);
}
std::string line(const PagePolygon& p) {
    std::string s = "polygon " + colour(p.fill);
    for (const auto& pt : p.points) s += " " + at(pt.x, pt.y);
    return s;
}
std::string line(const PageBitmap& b) {
    return "bitmap " + at(b.box.x, b.box.y) + " " + size(b.box.width, b.box.height) + " pixels " +
           size(b.bitmap.width, b.bitmap.height);
}

}  // namespace

std::string dumpPage(const PageDrawing& page) {
    std::string out = "page " + std::to_string(page.width) + " x " + std::to_string(page.height) + "\n";
    for (const PageItem& item : page.items) out += std::visit([](const auto& i) { return line(i); }, item) + "\n";
    return out;
}

std::string dumpPageFile(std::string_view path) { return dumpPage(readPageFile(path)); }

}  // namespace rt
