/*
 * Decides which 1099 boxes a vendor's whole amount may go into and gives access to a history
 * record's box by number. The two lists of amount boxes are the single source for both AmountBoxes
 * and BoxFitsForm.
 */
#include "vlmap/tax1099/form_boxes.h"

#include <algorithm>
#include <array>

#include "runtime/text.h"

namespace vlmap::tax1099 {

namespace {
constexpr std::array<int, 13> kMiscBoxes{1, 2, 3, 4, 5, 6, 7, 8, 10, 11, 12, 13, 14};
constexpr std::array<int, 9> kIntBoxes{1, 2, 3, 4, 5, 6, 8, 10, 11};
constexpr int kBoxDigits = 11;  // a stored box is DECIMAL(11,2)
}  // namespace

// The spans stay valid after the return because they look into constants of the file.
std::span<const int> AmountBoxes(std::uint8_t form) {
    if (form == 1) return kMiscBoxes;
    if (form == 2) return kIntBoxes;
    return {};
}

bool BoxFitsForm(std::uint8_t form, std::uint8_t box) {
    if ((form != 1 && form != 2) || box == 0 || box == kSpreadByHand) return true;
    const std::span<const int> boxes = AmountBoxes(form);
    return std::find(boxes.begin(), boxes.end(), int(box)) != boxes.end();
}

rt::Dec<11, 2>& BoxOf(APHISTRecord& h, int box) {
    rt::Dec<11, 2>* const fields[] = {&h.Box1, &h.Box2,  &h.Box3,  &h.Box4,  &h.Box5,  &h.Box6,  &h.Box7,
                                      &h.Box8, &h.Box9, &h.Box10, &h.Box11, &h.Box12, &h.Box13, &h.Box14};
    // The box must be 1 to 14; 0 and kSpreadByHand are settings, not fields, and must be sorted
    // out by the caller.
    return *fields[box - 1];
}

std::string YearTooWideForBox(const APVENDORRecord& vendor, int box, const rt::Decimal& amount) {
    // Eleven digits with two decimals leave nine before the point, so 999999999.99 is the largest
    // amount that fits.
    if (amount.fits(kBoxDigits, 2)) return {};
    return "Vendor " + std::to_string(vendor.VendorID) + " (" + rt::CLIP(vendor.VendorName.str()) + "): box " +
           std::to_string(box) + " holds " + amount.toText() + ", more than its field takes";
}

}  // namespace vlmap::tax1099
