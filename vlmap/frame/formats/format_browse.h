#pragma once
// The browse of a family's saved formats, one for every family: the
// family's formats in title order, each row shaded by its place in the list;
// Insert, Change and Delete through the family's form; the favourites;
// Duplicate; Print (a right click offers preview or a direct print).
//
// Opened from the favourites (GLOBALREPORTLIMIT a format's number, bound as
// "GlobalReportLimit") it lists that format alone, and only if it is the
// family's, and offers no Insert, Delete or favourite.
//
// A format of number 0 is numbered before it prints. The number it gets, and
// a copy's, stays reserved for this user until the format is written under
// it, so a format another user adds meanwhile takes another number. A write
// that fails is told (" Saving APLimits"), and nothing prints.

#include "vlmap/frame/formats/format_family.h"

namespace vlmap {

// Runs the browse; GLOBALRESPONSE is its answer.
void RunFormatBrowse(const FormatFamily& family);

}  // namespace vlmap
