#pragma once
// Report controls: what a band prints, where, and how. A layout declares
// them with the builders below, e.g.
//
//     rt::field(APCP.CheckNumber, "s15").at(6417, 656).right().named("CheckNumber:3")
//     rt::caption("AUTHORIZED SIGNATURE").at(4979, 2448, 2854).center().size(6)
//     rt::box().at(5010, 1333, 1031, 396).border(6).filled(rt::rgb(0xE9, 0xE9, 0xE9))
//
// Positions are thousandths of an inch from the top-left corner of the band
// and may be negative (the control then prints above or left of the band).
// A text without a width of its own is as wide as its picture (in digits
// for numbers, dates and times, in average letters for text) or, without a
// picture, as its text; one without a height is one line high. Text is
// clipped to its box only when the box has a width.
//
// Controls bound to a variable read it each time the band prints, so the
// variable must outlive the report; a temporary is refused at compile time
// (pass a callable to show a computed value).

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "runtime/picture.h"
#include "runtime/report/style.h"
#include "runtime/report/value.h"

namespace rt {

enum class ReportControlKind : std::uint8_t {
    Text,        // one line: a caption, or a value shown with a picture
    TextBox,     // several lines, wrapped within its width
    Line,        // from (x, y) to (x + width, y + height)
    Box,         // a rectangle with a border and a fill
    Image,       // a bitmap stretched over its box
    CheckBox,    // a square marked when its value is set, with a caption
    PageNumber,  // the number of the page being printed
    Group,       // no drawing: hiding it hides the controls that name it
};

// An image: rows from the top, three bytes (red, green, blue) per pixel.
struct ReportBitmap {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;
};

struct ReportControl {
    ReportControlKind kind = ReportControlKind::Text;
    std::string use;    // the name run-time changes use; unique in the report
    std::string group;  // the use name of the Group this control belongs to
    ReportBox box;
    ReportSource source;  // what Text, TextBox and CheckBox show
    std::optional<Picture> picture;
    std::string caption;  // a check box's caption
    Align align = Align::Left;
    int decimalOffset = 0;  // Align::Decimal: the point this far left of the right edge
    ReportFont font;
    int pen = 0;  // line width; a box's border (0: none)
    Colour penColour = kBlack;
    Colour fill = kNoColour;
    bool hidden = false;
    // When blank: left out, and the controls below it that overlap it across
    // move up by its height (the band shrinks as much, down to minHeight).
    bool closesUp = false;
    // A text box that grows to hold all its lines, moving the controls below
    // it that overlap it across (and the band's bottom) down as much.
    bool grows = false;
    std::shared_ptr<const ReportBitmap> bitmap;

    ReportControl&& at(int x, int y, int width = 0, int height = 0) &&;
    ReportControl&& named(std::string useName) &&;
    ReportControl&& inGroup(std::string groupUse) &&;
    ReportControl&& withPicture(std::string_view text) &&;  // throws PictureError
    ReportControl&& left() &&;
    ReportControl&& right() &&;
    ReportControl&& center() &&;
    ReportControl&& decimal(int offset = 0) &&;
    ReportControl&& face(std::string name, double size = 0, unsigned style = kRegular) &&;
    ReportControl&& size(double points) &&;
    ReportControl&& styled(unsigned style) &&;  // ReportFontStyle bits
    ReportControl&& bold() &&;
    ReportControl&& colour(Colour c) &&;  // of text
    ReportControl&& border(int width, Colour c = kBlack) &&;
    ReportControl&& filled(Colour c) &&;
    ReportControl&& hide() &&;
    ReportControl&& closeUp() &&;
    ReportControl&& grow() &&;
};

// A fixed text.
ReportControl caption(std::string text);
// True for a control made by caption(): its text is the layout's own.
bool isFixedText(const ReportControl& c);

// A value shown with a picture ("" for its plain text). `var` is read each
// time the band prints, or called when it is a callable.
template <class T>
ReportControl field(const T& var, std::string_view picture = "") {
    ReportControl c = caption("");
    c.source = reportSource(var);
    return std::move(c).withPicture(picture);
}
template <class T>
requires(!std::is_invocable_v<const T&>) ReportControl field(const T&& var, std::string_view picture = "")
= delete;

// Several lines of text wrapped within the box's width; lines beyond its
// height are not printed unless it grows.
ReportControl textBox(std::string text);
template <class T>
ReportControl textBoxOf(const T& var) {
    ReportControl c = textBox("");
    c.source = reportSource(var);
    return c;
}
template <class T>
requires(!std::is_invocable_v<const T&>) ReportControl textBoxOf(const T&& var)
= delete;

ReportControl line(int penWidth = 10);
ReportControl box();
ReportControl image(std::shared_ptr<const ReportBitmap> bitmap);
template <class T>
ReportControl checkBox(const T& var, std::string captionText = "") {
    ReportControl c = caption("");
    c.kind = ReportControlKind::CheckBox;
    c.source = reportSource(var);
    c.caption = std::move(captionText);
    c.pen = 6;
    return c;
}
template <class T>
requires(!std::is_invocable_v<const T&>) ReportControl checkBox(const T&& var, std::string captionText = "")
= delete;
ReportControl pageNumber(std::string_view picture = "n4");
ReportControl group(std::string use);

}  // namespace rt
