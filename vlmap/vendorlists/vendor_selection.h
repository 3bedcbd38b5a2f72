#pragma once
// The vendors a vendor-list format selects, read in its print order: from
// the start of its range (or of the key) to the end of the range, each
// tested against the format's list, vendor type, mailing-list and inactive
// choices, the vendors of its one job, its insurance boxes and its
// user-defined conditions.

#include <functional>

#include "runtime/date.h"

namespace rt {
class FieldList;
}

namespace vlmap::vendorlists {

// What differs between the reports that select vendors.
struct SelectionRules {
    bool skipUnnamed = false;  // leave out vendor number 0 and blank names
    // The labels' insurance test (LabelInsuranceSelects) in place of the
    // listings', and the vendors read in part: the fields the selection
    // and the labels' lines read (LabelFields), not the whole record.
    bool labels = false;
};

// Reads APVENDOR in the print order's key of the format in the APLIMITS
// buffer and calls `take` with each vendor it selects in the APV buffer.
// APVENDOR and LIMLIST are open.
void ForEachSelectedVendor(const SelectionRules& rules, const std::function<void()>& take);

// The format's insurance test on the vendor in the buffer, `today` the run's
// date: true when no insurance box is set, or when one kind whose
// certificate is on file passes ("Has Expired": before today; "Expires in
// Next:": from today to today + N; both: up to today + N, a negative N
// counting as 0).
bool InsuranceSelects(rt::Date today);

// The labels' insurance test: workers' comp and general liability only, each
// kind passing on its own. A vendor without that kind's certificate or
// expiry date passes it; otherwise "Has Expired": before today; "Expires in
// Next:": from today to today + N; both: before today + N.
bool LabelInsuranceSelects(rt::Date today);

// The vendor's fields the labels' selection and their lines read.
const rt::FieldList& LabelFields();

}  // namespace vlmap::vendorlists
