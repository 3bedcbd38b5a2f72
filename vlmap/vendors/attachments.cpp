#include "vlmap/vendors/attachments.h"

#include <string>

#include "suite/data/access.h"
#include "suite/data/vendor_files.h"
#include "suite/misc/attachments.h"
#include "vlmap/frame/row_reads.h"

namespace vlmap {

int RemoveAttachments(std::string_view ownerType, uint32_t ownerID) {
    const std::string type(ownerType);
    const rt::KeyRef key = IMG.key("KEYTYPENUMERICID");
    IMG.CLEAR();
    IMG.Type = type;
    IMG.NumericID = ownerID;
    int removed = 0;
    if (IMG.SET(key, key) != 0) return removed;
    while (RowRead(Access.IMAGES.TryNext()) && IMG.Type == type && IMG.NumericID == ownerID) {
        // The row goes first: a row that cannot be deleted keeps its copy.
        if (Access.IMAGES.DeleteRecord(false) != cl::Level::Benign) continue;
        REMOVEIMAGEFILE();
        ++removed;
    }
    return removed;
}

}  // namespace vlmap
