#pragma once
// VendorNameList: the rows behind the vendor-name drop lists of the invoice
// forms, one list for the whole module, filled by the batch browse, the
// invoice forms and the vendor browse. Threads share it, so every use goes
// through the list's lock; a fill is made aside and put in place whole, so
// no thread ever sees a list half filled.
//
// Fills read the vendor file through a record buffer of their own: the
// caller's APVENDOR buffer keeps the vendor it holds.

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "runtime/text.h"
#include "runtime/window/appearance.h"
#include "vlmap/vendors/vendor_show_flags.h"

namespace vlmap {

struct VendorNameRow {
    rt::Text<50> VQVENDORNAME;
    rt::Colour VQFOREGROUNDNORMAL = rt::kNoColour;
    rt::Colour VQBACKGROUNDNORMAL = rt::kNoColour;
    rt::Colour VQFOREGROUNDSELECTED = rt::kNoColour;
    rt::Colour VQBACKGROUNDSELECTED = rt::kNoColour;
    uint32_t VQVENDORID = 0;

    friend bool operator==(const VendorNameRow&, const VendorNameRow&) = default;
};

class VendorNameListClass {
public:
    bool empty() const;
    std::size_t records() const;
    // A copy of the rows, in order.
    std::vector<VendorNameRow> rows() const;

    // Empties the list and fills it with the vendors the flags show, in name
    // order: active vendors in the list's colours, inactive ones in green
    // (lime when selected). False when the vendor file could not be read
    // (the error manager has told the user); the list is then empty.
    bool Fill(VendorShowFlags flags);
    // The vendor browse's refill on closing: only when the list is empty, it
    // is filled as Fill does and ends with a row of no name and vendor 0.
    // A list that has rows is left as it is. True when it was filled.
    bool FillWhenEmpty(VendorShowFlags flags);

    // The vendor's row, kept in name order: added in its place when the list
    // has no row of the vendor, moved there under the new name when its name
    // differs; a row with that name is left as it is. An added row takes the
    // colours a fill gives the vendor. The blank row a refill may end with
    // stays last.
    void AddOrRename(uint32_t vendorID, const std::string& name, bool active);

    // Empties the list; the module does so when it is unloaded.
    void Free();

private:
    mutable std::mutex mutex_;
    std::vector<VendorNameRow> rows_;
};

extern VendorNameListClass VendorNameList;

}  // namespace vlmap
