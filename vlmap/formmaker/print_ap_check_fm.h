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
// PrintAPCheckFM for the check print driver: true only when the layout
// printed every row of APCPRINT. A layout that ran but left rows out (its
// filter) says how many of them it printed.
bool printChecks();
// The check's field dictionary.
const FieldDictionary& checkDictionary();
}  // namespace formmaker

}  // namespace vlmap
