/*
 * Looks a fiscal period up by key and turns its record into a short label.
 */
#include "vlmap/frame/formats/period_label.h"

#include <cstdint>

#include "runtime/text.h"
#include "suite/data/gl_files.h"

namespace vlmap {

std::string PeriodLabel(int period) {
    if (period == 0) return {};
    GLF.CLEAR();
    GLF.FiscalPeriod = static_cast<std::uint16_t>(period);
    if (GLF.GET(GLF.key("KEYFISCALPERIODDOWN")) != 0) return {};
    std::string text = rt::CLIP(GLF.Description.str());
    if (GLF.Status == "L") text += " (LOCKED)";
    if (GLF.Status == "C") text += " (CLOSED)";
    // The cut comes after the state, so an 18-character description keeps only " (" of "
    // (CLOSED)".
    return std::string(rt::cutChars(text, 20));
}

}  // namespace vlmap
