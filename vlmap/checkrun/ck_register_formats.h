#pragma once
// The check register's formats: GLLIMITS records of "AP Check Register",
// listed, edited and printed on the report kit. The lock rests on the
// owner's id alone.

#include "vlmap/frame/formats/format_family.h"

namespace vlmap::checkrun {

using vlmap::kDefaultBarColour;

const FormatFamily& RegisterFamily();

// The format's defaults: the report, its owner (the signed-on user), the
// bar colour and the company's checking account (from the first SYSTEMS
// record, the file open). False when that record could not be read: the
// account is then whatever the company buffer holds.
bool SetFormatDefaults();

}  // namespace vlmap::checkrun
