#pragma once
// The vendor of an invoice as the user types it in "Vendor # (or name)": a
// number, or the start of a name.
//
// Text of digits and blanks only is a vendor number. Other text is the start
// of a vendor's name, in any case: the first vendor in name order whose name
// begins with it is chosen, and when several do the user picks from the
// name list. A number that is no vendor's, and a name that begins no
// vendor's name, open the vendor lookup.

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

#include "runtime/text.h"
#include "vlmap/vendors/vendor_show_flags.h"

namespace vlmap {

// The number typed, when each of the entry's ten characters is a digit, a
// blank or a null character (" 12 " is 12, blank text 0).
std::optional<uint32_t> EnteredVendorNumber(std::string_view typed);

// The vendors of the list (by the flags) whose name begins with the text.
struct VendorNameMatch {
    int count = 0;
    uint32_t firstID = 0;
    rt::Text<50> firstName;
};
VendorNameMatch MatchVendorName(std::string_view typed, VendorShowFlags shown);

// What came of the text typed.
struct VendorEntry {
    enum class Outcome {
        Chosen,        // the vendor is in the APVENDOR buffer
        PickFromList,  // several names begin with the text: the first is proposed
        NotChosen,     // the lookup was cancelled: the focus stays on the vendor
    };
    Outcome outcome = Outcome::NotChosen;
    uint32_t vendorID = 0;
    rt::Text<50> name;
};

// The vendor numbered `vendorID` read into APVENDOR (open); a number that is
// no vendor's opens `lookup` (which answers the lookup's response, with the
// vendor chosen in the APVENDOR buffer). Answers whether a vendor stands.
bool ValidateInvoiceVendor(uint32_t vendorID, const std::function<int()>& lookup);

// The text typed, to a vendor: a number is validated; a name matched.
VendorEntry EnterVendorText(std::string_view typed, VendorShowFlags shown, const std::function<int()>& lookup);

// Refills the shared VendorNameList with the vendors the flags show.
bool FillVendorNameList(VendorShowFlags shown);
// After the vendor lookup: reads the user's APVendors setting again and,
// when it differs from `shown`, takes it and refills the list. Answers
// whether the list was refilled.
bool RefillVendorNameListWhenChanged(VendorShowFlags& shown);

}  // namespace vlmap
