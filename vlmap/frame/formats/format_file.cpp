/*
 * Binds each limits file to the FormatFile the kit works with: pointers to the shared fields in
 * the GLL or APL buffer, beside the managers for that file. Code holding a FormatFile works on the
 * live record, so the next read into that buffer changes what the pointers show.
 */
#include "vlmap/frame/formats/format_file.h"

#include <charconv>

#include "suite/data/access.h"
#include "suite/data/relate.h"
#include "suite/data/report_files.h"

namespace vlmap {

std::optional<std::uint32_t> FormatNumberIn(const std::string& text) {
    std::uint32_t number = 0;
    const char* end = text.data() + text.size();
    auto [at, error] = std::from_chars(text.data(), end, number);
    // from_chars stops at the first character it cannot use, so comparing `at` with the end
    // refuses "12a" and "12 "; "4294967296" is refused as too big for 32 bits.
    if (text.empty() || error != std::errc() || at != end) return std::nullopt;
    return number;
}

namespace {

template <class R>
FormatFile formatFile(rt::File<R>& f, cl::FileManager& manager, cl::RelationManager& relate, std::string label,
                      std::string prefix) {
    return {.file = &f,
            .manager = &manager,
            .relate = &relate,
            .label = std::move(label),
            .prefix = std::move(prefix),
            .limitId = &f.LimitID,
            .userId = &f.UserID,
            .report = &f.Report,
            .title = &f.ReportTitle,
            .modifyDate = &f.ModifyDate,
            .locked = &f.Locked,
            .colorBars = &f.ColorBars,
            .barColor = &f.BarColor,
            .orientation = &f.Orientation,
            .dateFrom = &f.DateFrom,
            .dateTo = &f.DateTo};
}

}  // namespace

FormatLook FormatFile::look() const {
    // With ColorBars 0 the stored BarColor is passed over, so a colour left in the record draws no
    // bars.
    return {*limitId, *orientation == "L", *colorBars ? *barColor : 0};
}

FormatFile GLLimitsFormat() { return formatFile(GLL, Access.GLLIMITS, Relate.GLLIMITS, "GLLimits", "GLL"); }
FormatFile APLimitsFormat() { return formatFile(APL, Access.APLIMITS, Relate.APLIMITS, "APLimits", "APL"); }

}  // namespace vlmap
