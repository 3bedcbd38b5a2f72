#include "vlmap/vendors/vendor_save.h"

namespace vlmap {

// The vendor record is written by the form's window manager; nothing is
// asked or written beside it yet.
VendorSaveAnswer SaveVendor(const VendorForm&) { return {}; }

void EndVendorSave(bool) {}

}  // namespace vlmap
