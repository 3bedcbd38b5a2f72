// A group or option box with its caption on the frame's top line.

#include "desktop/group_frame.h"

#include <QPainter>
#include <QStyle>
#include <algorithm>

namespace desktop {

namespace {

constexpr int kCaptionIndent = 8;  // pixels from the frame's left line to the caption's gap
constexpr int kCaptionGap = 2;     // pixels of gap either side of the caption

}  // namespace

void GroupFrame::setTitle(const QString& title) {
    if (title == title_) return;
    title_ = title;
    update();
}

void GroupFrame::setFramed(bool framed) {
    if (framed == framed_) return;
    framed_ = framed;
    update();
}

QRect GroupFrame::frameRect() const {
    const int line = title_.isEmpty() ? 0 : fontMetrics().height() / 2;
    return QRect(0, line, width(), std::max(0, height() - line));
}

int GroupFrame::captionRoom() const { return std::max(0, width() - 2 * (kCaptionIndent + kCaptionGap)); }

QRect GroupFrame::captionRect() const {
    if (title_.isEmpty()) return {};
    const int wide = std::min(fontMetrics().horizontalAdvance(title_), captionRoom());
    return QRect(kCaptionIndent + kCaptionGap, 0, wide, fontMetrics().height());
}

// An etched frame (a shadow line with a light line inside it), as the
// classic dialog box draws one, and the caption on a gap in its top line.
void GroupFrame::paintEvent(QPaintEvent*) {
    if (!framed_) return;
    QPainter painter(this);
    const QRect frame = frameRect().adjusted(0, 0, -1, -1);
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawRect(frame.adjusted(0, 0, -1, -1));
    painter.setPen(palette().color(QPalette::Light));
    painter.drawRect(frame.adjusted(1, 1, 0, 0));
    if (title_.isEmpty()) return;
    const QRect text = captionRect();
    painter.fillRect(text.adjusted(-kCaptionGap, 0, kCaptionGap, 0), palette().brush(backgroundRole()));
    style()->drawItemText(&painter, text, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, palette(),
                          isEnabled(), title_, foregroundRole());
}

}  // namespace desktop
