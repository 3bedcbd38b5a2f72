#pragma once
// Texts printed in boxes of their own width. A clipped text keeps only the
// letters that stand wholly inside its box; the painter tells a watch set
// here of every clipped text it prints, whole or cut, with the control that
// printed it, so that a test can hold a run's fixed texts whole.

#include <functional>
#include <string_view>

#include "runtime/report/control.h"

namespace rt {

struct ClippedText {
    const ReportControl& control;
    std::string_view text;  // the whole text
    std::string_view kept;  // the letters its box kept
    bool cut() const { return kept.size() != text.size(); }
};

using ClippedTextWatch = std::function<void(const ClippedText&)>;

// Sets the watch of every report the process prints, on any thread (an
// empty one: none); answers the watch it replaces.
ClippedTextWatch watchClippedTexts(ClippedTextWatch watch);

// Tells the watch, when one is set, of a clipped text printed.
void tellClippedText(const ClippedText& text);

}  // namespace rt
