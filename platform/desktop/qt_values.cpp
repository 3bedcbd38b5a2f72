/*
 * Turns the runtime's captions, colours and alignments into Qt's, and adjusts a text colour until
 * it can be read on its background. The functions keep no state, but system colours come from the
 * application's palette and so follow its current theme. readableAgainst rests on contrast, which
 * compares the luminances of two colours.
 */
#include "desktop/qt_values.h"

#include <QGuiApplication>
#include <QPalette>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <iterator>
#include <utility>

#include "runtime/window/caption.h"

namespace desktop {

QString plainCaption(const std::string& text) { return qs(rt::shownCaption(text)); }

QColor qtColour(rt::Colour colour) {
    if (colour == rt::kNoColour) return {};
    // Red is the lowest byte: 0x0080ff gives red 255, green 128, blue 0.
    if (colour >= 0) return QColor(colour & 0xff, (colour >> 8) & 0xff, (colour >> 16) & 0xff);
    // The Windows system colours by their index, as the palette's parts.
    using P = QPalette;
    static constexpr std::pair<P::ColorGroup, P::ColorRole> kSystem[] = {
        {P::Active, P::Button},           {P::Active, P::Dark},         {P::Active, P::Highlight},
        {P::Inactive, P::Highlight},      {P::Active, P::Window},       {P::Active, P::Base},
        {P::Active, P::Shadow},           {P::Active, P::WindowText},   {P::Active, P::Text},
        {P::Active, P::HighlightedText},  {P::Active, P::Window},       {P::Active, P::Window},
        {P::Active, P::Dark},             {P::Active, P::Highlight},    {P::Active, P::HighlightedText},
        {P::Active, P::Button},           {P::Active, P::Dark},         {P::Disabled, P::Text},
        {P::Active, P::ButtonText},       {P::Inactive, P::HighlightedText}, {P::Active, P::Light},
        {P::Active, P::Shadow},           {P::Active, P::Midlight},     {P::Active, P::ToolTipText},
        {P::Active, P::ToolTipBase},
    };
    // Only the low byte of a negative colour counts: one ending in 0x05 takes entry 5, the
    // palette's Base. An index past the table's end gives the invalid colour.
    const unsigned index = unsigned(colour) & 0xffu;
    if (index >= std::size(kSystem)) return {};
    return QGuiApplication::palette().color(kSystem[index].first, kSystem[index].second);
}

Qt::Alignment qtAlign(rt::Align align) {
    switch (align) {
        case rt::Align::Right:
        case rt::Align::Decimal: return Qt::AlignRight | Qt::AlignVCenter;
        case rt::Align::Center: return Qt::AlignHCenter | Qt::AlignVCenter;
        default: return Qt::AlignLeft | Qt::AlignVCenter;
    }
}

namespace {

// Relative luminance as sRGB defines it, from 0 for black to 1 for white: each channel is made
// linear before it is weighted.
double luminance(const QColor& colour) {
    auto channel = [](double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) + 0.0722 * channel(colour.blueF());
}

}  // namespace

double contrast(const QColor& a, const QColor& b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor readableAgainst(const QColor& colour, const QColor& other) {
    if (contrast(colour, other) >= kReadable) return colour;
    const QColor end = contrast(Qt::black, other) >= contrast(Qt::white, other) ? QColor(Qt::black) : QColor(Qt::white);
    QColor moved = colour;
    // Each step mixes the original colour with 5% more of `end`, and the first mix that reads is
    // kept. Step 20 is `end` itself, which suffices: the better of black and white reaches at
    // least about 4.58 against any colour.
    for (int step = 1; step <= 20 && contrast(moved, other) < kReadable; ++step) {
        const double t = step / 20.0;
        moved = QColor::fromRgbF(float(colour.redF() * (1 - t) + end.redF() * t),
                                 float(colour.greenF() * (1 - t) + end.greenF() * t),
                                 float(colour.blueF() * (1 - t) + end.blueF() * t));
    }
    return moved;
}

bool isFile(const std::string& name) {
    // With an error code, a path that cannot be examined gives false instead of throwing.
    std::error_code error;
    return !name.empty() && std::filesystem::is_regular_file(name, error);
}

}  // namespace desktop
