#pragma once
// The sums of a view's rows per group (rt::View::SUM) for a pass that needs
// only the groups, not the rows: the view over `primary`'s file, with its
// joins and filter set, is opened, added up and closed. A view that cannot
// be opened or added up is told as the view managers tell a failed read,
// and gives no groups.
//
//   rt::View lines(API);
//   lines.join(APD, APD.key("KEYINVOICEID"), {"API:InvoiceID"}, rt::View::Join::Inner).filter(filter);
//   for (const rt::View::Group& g : GroupedSums(Relate.APINV, lines, {"APD:AmtRec"}, {"APD:RecInvID"})) ...

#include <string>
#include <vector>

#include "classlib/relation_manager.h"
#include "runtime/store/view.h"

namespace suite::data {

std::vector<rt::View::Group> GroupedSums(cl::RelationManager& primary, rt::View& view,
                                         const std::vector<std::string>& fields, const std::vector<std::string>& by);

}  // namespace suite::data
