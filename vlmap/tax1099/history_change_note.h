#pragma once
// The change note of the 1099 history form: what changed in the year's
// amount and the vendor's 1099 settings, one line each in the order amount,
// Federal ID (masked), form, box, under the vendor notes' heading.

#include <cstdint>
#include <string>

#include "runtime/decimal.h"
#include "vlmap/vendors/vendor_change_note.h"

namespace vlmap::tax1099 {

struct HistorySettings {
    rt::Decimal amount;      // APH:Amount
    std::string federalID;   // APV:FederalID
    std::uint8_t form = 0;   // APV:Print1099
    std::uint8_t box = 0;    // APV:Print1099Box
};

VendorChangeNote HistoryChangeNote(const HistorySettings& before, const HistorySettings& now, int year);

}  // namespace vlmap::tax1099
