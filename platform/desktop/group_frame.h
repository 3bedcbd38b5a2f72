#pragma once
// A group or option box drawn as Windows draws one (the port's own header):
// the frame's top line runs through the middle of the caption, so a window
// laid out in dialog units for that box holds its controls inside the frame.
// A box without a caption has its line at its top edge.

#include <QRect>
#include <QString>
#include <QWidget>

namespace desktop {

class GroupFrame final : public QWidget {
public:
    void setTitle(const QString& title);
    const QString& title() const { return title_; }
    // Whether the frame is drawn (an option box in a group's place is not).
    void setFramed(bool framed);
    bool framed() const { return framed_; }
    // The frame's lines (its top line through the caption's middle).
    QRect frameRect() const;
    // Where the caption is drawn, on the top line; empty without one.
    QRect captionRect() const;
    // The pixels across the caption has between the frame's corners.
    int captionRoom() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString title_;
    bool framed_ = true;
};

}  // namespace desktop
