#pragma once
// The rows hung on a vendor. CONTACT, PHONE, EXPIRE, NOTES, ARSHIPTO (the
// remit-to addresses), PRDDEP (the EFT account) and APHIST name their vendor
// in VendorID and have a key KEYVENDORID on it; nothing in the vendor record
// points at them except APV:DefaultRemitTo. IMAGES rows belong to a vendor by
// type "APVendor" and NumericID (key KEYTYPENUMERICID), the CMMASTER row by
// entity type "V" and EntityID (key KEYENTITY). docs/vendors.md says more.

#include <concepts>
#include <cstdint>

#include "runtime/store/file.h"
#include "vlmap/frame/row_reads.h"

namespace vlmap {

template <class R>
concept VendorOwned = requires(R row) {
    { row.VendorID } -> std::convertible_to<uint32_t>;
};

// Reads the rows of `file` that belong to vendor `vendorID`, along the file's
// KEYVENDORID from the vendor's first row while the number matches, calling
// `each` with every row in the buffer; an answer of false stops the read.
// The file must be open. Answers how many rows were read; equal keys come in
// the order the rows were added, so the first row read is the vendor's
// first (its EFT account, in PRDDEP).
template <VendorOwned R, class Each>
    requires std::predicate<Each&>
int ReadVendorRows(rt::File<R>& file, uint32_t vendorID, Each each) {
    const rt::KeyRef key = file.key("KEYVENDORID");
    file.CLEAR();
    file.VendorID = vendorID;
    int read = 0;
    if (file.SET(key, key) != 0) return read;
    while (RowRead(file.NEXT()) && file.VendorID == vendorID) {
        ++read;
        if (!each()) break;
    }
    return read;
}

}  // namespace vlmap
