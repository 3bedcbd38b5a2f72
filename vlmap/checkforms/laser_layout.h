#pragma once
// The report structures of the laser check stocks: letter sheets of two
// stubs and a face in the families 9039, 9085 and 9099, with the MICR groups
// of the magnetic codes; and their sister on blank stock, without MICR
// groups and with stubs of its own.
//
// Controls that the forms move or show at run time have fixed use names:
// "CHECK9085:Number", "CHECK9085:Words", "CHECK9085:Date",
// "CHECK9085:Amount" (and so on for every check and void face; the void
// faces' "VOIDCHECK9085:Void"), the stubs' "STUB:Company" and
// "STUBS:Company", and the groups "GROUPMAGNETIC9039" ... "GROUPMAGNETIC9099VOID".

#include "vlmap/checkforms/check_form_run.h"

namespace vlmap::checkforms {

CheckFormLayout laserLayout();
CheckFormLayout laserBlankLayout();

}  // namespace vlmap::checkforms
