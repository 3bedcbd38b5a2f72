#pragma once
// PrintAPLienReleaseFM (services.h): the lien release a user designed, run
// over the waiver rows or opened in the designer (the form-maker pattern,
// vlmap/formmaker/form_maker_report.h). The view is APLIEN with its cost
// record (JCCOST by job and cost code), its job (JCHEADER) and the job's
// customer (ARCUST), and its vendor (APVENDOR), every join outer; the
// company block is bound besides, "CompanyZip" for the ZIP code. The report
// sets no filter of its own: the printing window marks the rows to print
// with APLW:Print 1, and a release layout filters on that. The run previews.
// 777.77 in DECIMALVARIABLE asks for the sample run (release_sample.h).

#include "vlmap/formmaker/field_dictionary.h"

namespace vlmap {

// The release's field dictionary.
const formmaker::FieldDictionary& LienReleaseDictionary();

}  // namespace vlmap
