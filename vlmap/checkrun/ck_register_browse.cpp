// BrowseAPCheckRegisterLimits: the check register's formats on the report
// kit's browse, without Duplicate.

#include "vlmap/checkrun/ck_register_browse.h"

#include "vlmap/checkrun/ck_register_formats.h"
#include "vlmap/frame/formats/format_browse.h"

void BrowseAPCheckRegisterLimits() { vlmap::RunFormatBrowse(vlmap::checkrun::RegisterFamily()); }
