// Builders of report controls.

#include "runtime/report/control.h"

#include <utility>

namespace rt {

ReportControl&& ReportControl::at(int x, int y, int width, int height) && {
    box = {x, y, width, height};
    return std::move(*this);
}
ReportControl&& ReportControl::named(std::string useName) && {
    use = std::move(useName);
    return std::move(*this);
}
ReportControl&& ReportControl::inGroup(std::string groupUse) && {
    group = std::move(groupUse);
    return std::move(*this);
}
ReportControl&& ReportControl::withPicture(std::string_view text) && {
    if (text.empty())
        picture.reset();
    else
        picture = Picture::parse(text);
    return std::move(*this);
}
ReportControl&& ReportControl::left() && {
    align = Align::Left;
    return std::move(*this);
}
ReportControl&& ReportControl::right() && {
    align = Align::Right;
    return std::move(*this);
}
ReportControl&& ReportControl::center() && {
    align = Align::Center;
    return std::move(*this);
}
ReportControl&& ReportControl::decimal(int offset) && {
    align = Align::Decimal;
    decimalOffset = offset;
    return std::move(*this);
}
ReportControl&& ReportControl::face(std::string name, double points, unsigned style) && {
    font.name = std::move(name);
    if (points > 0) font.size = points;
    font.style = style;
    return std::move(*this);
}
ReportControl&& ReportControl::size(double points) && {
    font.size = points;
    return std::move(*this);
}
ReportControl&& ReportControl::styled(unsigned style) && {
    font.style = style;
    return std::move(*this);
}
ReportControl&& ReportControl::bold() && {
    font.style = font.style.value_or(kRegular) | kBold;
    return std::move(*this);
}
ReportControl&& ReportControl::colour(Colour c) && {
    font.colour = c;
    return std::move(*this);
}
ReportControl&& ReportControl::border(int width, Colour c) && {
    pen = width;
    penColour = c;
    return std::move(*this);
}
ReportControl&& ReportControl::filled(Colour c) && {
    fill = c;
    return std::move(*this);
}
ReportControl&& ReportControl::hide() && {
    hidden = true;
    return std::move(*this);
}
ReportControl&& ReportControl::closeUp() && {
    closesUp = true;
    return std::move(*this);
}
ReportControl&& ReportControl::grow() && {
    grows = true;
    return std::move(*this);
}

namespace {

// The source of a caption: the layout's own text.
struct FixedText {
    std::string text;
    ReportValue operator()() const { return text; }
};

}  // namespace

ReportControl caption(std::string text) {
    ReportControl c;
    c.source = FixedText{std::move(text)};
    return c;
}

bool isFixedText(const ReportControl& c) {
    return c.kind == ReportControlKind::Text && c.source.target<FixedText>() != nullptr;
}

ReportControl textBox(std::string text) {
    ReportControl c = caption(std::move(text));
    c.kind = ReportControlKind::TextBox;
    return c;
}

ReportControl line(int penWidth) {
    ReportControl c;
    c.kind = ReportControlKind::Line;
    c.pen = penWidth;
    return c;
}

ReportControl box() {
    ReportControl c;
    c.kind = ReportControlKind::Box;
    return c;
}

ReportControl image(std::shared_ptr<const ReportBitmap> bitmap) {
    ReportControl c;
    c.kind = ReportControlKind::Image;
    c.bitmap = std::move(bitmap);
    return c;
}

ReportControl pageNumber(std::string_view picture) {
    ReportControl c;
    c.kind = ReportControlKind::PageNumber;
    return std::move(c).withPicture(picture);
}

ReportControl group(std::string use) {
    ReportControl c;
    c.kind = ReportControlKind::Group;
    c.use = std::move(use);
    return c;
}

}  // namespace rt
