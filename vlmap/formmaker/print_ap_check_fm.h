#pragma once
// PrintAPCheckFM: the checks and vouchers of the check-print file printed
// through a layout the user designed (format "FormMaker"), or the designer
// opened on such a layout. Rows of APCPRINT in the layout's order and under
// its filter, each with its job (JCHEADER by APCP:JobID), its cost record
// (JCCOST by the four components APCP:JobRecordID holds) and its vendor
// (APVENDOR by APCP:VendorNumber), a missing one leaving its fields blank;
// the company block bound besides. The checks preview when
// PREVIEWPOSTINGREPORTS is 1, else print at once.

#include "vlmap/formmaker/field_dictionary.h"

namespace vlmap {

void PrintAPCheckFM();

namespace formmaker {
// PrintAPCheckFM for the check print driver: how many rows of APCPRINT the
// layout was given and printed, and whether it printed (or previewed and
// printed) every one of them.
struct ChecksPrinted {
    unsigned long given = 0, printed = 0;
    bool whole = false;
};
ChecksPrinted printChecks();
// The check's field dictionary.
const FieldDictionary& checkDictionary();
}  // namespace formmaker

}  // namespace vlmap
