#pragma once
// The editors of a saved report format's lists and conditions: the LIMLIST
// rows of one kind under the format's file label (LL:LimitFile) and number
// (LL:LimitID), listed in a window where the user inserts, changes and
// deletes them, each row in a small form:
//   - a list row names a vendor or a customer (by number, LL:NumericValue), or
//     a job or a payables account (LL:StringValue); the form takes one on
//     file, typed or chosen in the lookup of its kind ("..." or F2), and
//     shows its name;
//   - a condition names a user-defined field, 1 to 15 (LL:NumericValue), and
//     the value that field must hold (LL:StringValue).
// A row the list holds already is refused, and so is a value not on file or
// a field number outside 1 to 15, each with a message; the form stays open.
// A delete asks first. A format without a number, or a limits file or list
// of another name, has no editor: nothing opens. Nothing is handed back.

#include "vlmap/frame/formats/format_file.h"

// JOBFIELD "APLimits" or "GLLimits" names the format in the APLIMITS or
// GLLIMITS buffer; REPORTFILTER the list: "VendorID", "JobID", "APAccounts"
// or "CustomerID".
void UPDATELIMLIST();
// JOBFIELD the limits file ("APLimits", "GLLimits"), DECIMALVARIABLE the
// format's number, REPORTFILTER the conditions: "APVendorUD" or "JCHeaderUD".
void BROWSELIMLISTUD();

namespace vlmap {

// The list `list` ("VendorID") of the format in the buffer of `formats`, in
// its editor.
void EditFormatList(const FormatFile& formats, const char* list);
// The conditions `kind` ("APVendorUD") of that format, in their editor.
void EditFormatConditions(const FormatFile& formats, const char* kind);

}  // namespace vlmap
