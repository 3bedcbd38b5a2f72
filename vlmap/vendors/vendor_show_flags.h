#pragma once
// Which vendors the vendor lists show: the user's setting APVendors in
// Velmora.ini of the settings folder, section "Brintell Velmora". Its first
// character is the active flag, its second the inactive flag ("10": active
// vendors only); a missing or empty setting shows both.

#include <cstdint>

namespace vlmap {

struct VendorShowFlags {
    uint8_t active = 1;
    uint8_t inactive = 1;

    friend bool operator==(const VendorShowFlags&, const VendorShowFlags&) = default;
};

// The setting as stored; each flag is the number its character stands for,
// 0 for a character that is missing or not a digit. A settings file that
// cannot be read counts as no setting.
VendorShowFlags ReadAPVendors();
// Stores the flags as two digits. Throws rt::FileError when the settings file
// cannot be written.
void WriteAPVendors(VendorShowFlags flags);

}  // namespace vlmap
