#pragma once
// The cash projection of the format in the APLIMITS buffer: built over the
// posted, unpaid invoices its vendor and job limits admit, then printed.

namespace vlmap {

void ProjectCash();

}  // namespace vlmap
