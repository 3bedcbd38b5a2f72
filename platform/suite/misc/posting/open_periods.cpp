/*
 * Loads the open fiscal periods into memory once, so lookups by date or number scan that list and
 * a status changed afterwards goes unnoticed.
 */
#include "suite/misc/posting/open_periods.h"

#include "suite/misc/posting/posting_files.h"

namespace suite {

OpenPeriods::OpenPeriods() {
    post::Periods.SET();
    while (post::Periods.NEXT() == 0)
        if (post::Periods.Status == "O")
            open_.push_back({{post::Periods.FiscalPeriod, post::Periods.Label.str()},
                             post::Periods.StartDate,
                             post::Periods.EndDate});
}

// The pointer leads into open_, so it lasts only as long as this object. Both end dates count as
// inside.
const FiscalPeriod* OpenPeriods::of(rt::Date date) const {
    for (const Span& span : open_)
        if (date != 0 && span.start <= date && date <= span.end) return &span.period;
    return nullptr;
}

const FiscalPeriod* OpenPeriods::numbered(uint16_t number) const {
    for (const Span& span : open_)
        if (span.period.number == number) return &span.period;
    return nullptr;
}

}  // namespace suite
