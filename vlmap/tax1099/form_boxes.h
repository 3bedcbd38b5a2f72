#pragma once
// The boxes a vendor's whole 1099 amount may be reported in, by form: the
// amount boxes of the 1099-MISC (1-8, 10-14) and of the 1099-INT (1-6, 8,
// 10, 11). Box 0 reports nowhere; box 99 means the amount is spread over
// the boxes by hand.

#include <cstdint>
#include <span>
#include <string>

#include "runtime/decimal.h"
#include "suite/data/vendor_files.h"

namespace vlmap::tax1099 {

inline constexpr std::uint8_t kSpreadByHand = 99;

// The amount boxes of the form (APV:Print1099 1 MISC, 2 INT); none for any
// other form.
std::span<const int> AmountBoxes(std::uint8_t form);

// Whether the vendor's box (APV:Print1099Box) is one its form can report
// in: 0, 99, or one of the form's amount boxes. Any box when the vendor
// gets no 1099.
bool BoxFitsForm(std::uint8_t form, std::uint8_t box);

// Box 1 to 14 of a history record.
rt::Dec<11, 2>& BoxOf(APHISTRecord& history, int box);

// Why the vendor's year `amount` cannot go whole into `box`, a box being
// stored as DECIMAL(11,2): "Vendor 5 (Acme Rentals): box 7 holds
// 1000000000.00, more than its field takes". Empty when it fits.
std::string YearTooWideForBox(const APVENDORRecord& vendor, int box, const rt::Decimal& amount);

}  // namespace vlmap::tax1099
