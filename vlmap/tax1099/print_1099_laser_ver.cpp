// Print1099LaserVer: the forms of a 1099 print run, then the 1096 forms
// their totals call for.

#include "runtime/window/user_port.h"
#include "suite/data/report_files.h"
#include "vlmap/tax1099/print_1099_forms.h"
#include "vlmap/tax1099/print_1099_setup.h"
#include "vlmap/tax1099/tax1099_state.h"

namespace vlmap::tax1099 {

namespace {

// The printer loaded for the 1096 forms the totals call for; false when
// neither form run left a total.
bool load1096(bool misc, bool interest) {
    if (misc && interest) {
        rt::MESSAGE("The program will now print two 1096 forms.|One for total Interest payments and one for|"
                    "total Miscellaneous payments.|Please load the printer with two 1096 forms.",
                    "Load 1096 Forms", rt::Icon::Information);
        WHICH1096 = 'B';
    } else if (misc) {
        rt::MESSAGE("The program will now print one 1096 form|for total Miscellaneous payments.|"
                    "Please load the printer with one 1096 form.",
                    "Load 1096 Form", rt::Icon::Information);
        WHICH1096 = 'M';
    } else if (interest) {
        rt::MESSAGE("The program will now print one 1096 form|for total Interest payments.|"
                    "Please load the printer with one 1096 form.",
                    "Load 1096 Form", rt::Icon::Information);
        WHICH1096 = 'I';
    }
    return misc || interest;
}

}  // namespace

}  // namespace vlmap::tax1099

void Print1099LaserVer() {
    namespace tax = vlmap::tax1099;
    using tax::Limits1099;
    // The settings as the run starts: the form runs read the record again.
    const bool misc = Limits1099::printsMisc(), interest = Limits1099::printsInt();
    const bool with1096 = Limits1099::print1096() != 0 && Limits1099::forms() != tax::FormChoice::Neither;
    tax::MISCTOTAL = rt::Decimal();
    tax::MISCCOUNT = 0;
    tax::MISCPRINTED = "";
    tax::INTTOTAL = rt::Decimal();
    tax::INTCOUNT = 0;
    tax::INTPRINTED = "";
    if (misc) Print1099MiscLaser();
    if (interest) Print1099IntLaser();
    if (with1096 && tax::load1096(!tax::MISCTOTAL.value().isZero(), !tax::INTTOTAL.value().isZero())) Print1096();
}
