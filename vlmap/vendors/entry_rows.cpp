// The rows of a vendor being entered: moved to the number it is saved
// under, or removed with the entry.

#include "vlmap/vendors/entry_rows.h"

#include "suite/data/access.h"
#include "suite/data/vendor_files.h"
#include "vlmap/vendors/attachments.h"
#include "vlmap/vendors/vendor_attachments.h"
#include "vlmap/vendors/vendor_rows.h"

namespace vlmap {
namespace {

// Whether a vendor is stored under `number`.
bool vendorStored(uint32_t number) {
    APVA.CLEAR();
    APVA.VendorID = number;
    return APVA.GET(APVA.key("KEYVENDORID")) == 0;
}

// Reads the first row of `file` under `number`; false when there is none.
template <VendorOwned R>
bool firstRow(rt::File<R>& file, uint32_t number) {
    const rt::KeyRef key = file.key("KEYVENDORID");
    file.CLEAR();
    file.VendorID = number;
    return file.SET(key, key) == 0 && file.NEXT() == 0 && file.VendorID == number;
}

// Calls `each` with every file of vendor-numbered rows; an answer of false stops.
template <class Each>
bool eachFile(Each each) {
    return each(ARS) && each(PRDD) && each(CON) && each(PHO) && each(EXP) && each(NOTE) && each(APH);
}

}  // namespace

bool MoveEntryRows(uint32_t from, uint32_t to) {
    if (from == to || vendorStored(from)) return true;
    const bool moved = eachFile([&](auto& file) {
        while (firstRow(file, from)) {
            file.VendorID = to;
            if (file.PUT() != 0) return false;
        }
        return true;
    });
    return moved && MoveAttachments(from, to);
}

void RemoveEntryRows(uint32_t number) {
    if (vendorStored(number)) return;
    eachFile([&](auto& file) {
        while (firstRow(file, number))
            if (file.DELETE() != 0) break;  // a row that cannot go ends this file's removal
        return true;
    });
    RemoveAttachments("APVendor", number);
}

}  // namespace vlmap
