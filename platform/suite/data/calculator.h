#pragma once
// The pop-up calculator every window opens on its hot key, one object for
// the whole suite; its last result goes to GCALCReturnField (globals.h).

#include "kits/calculator.h"

extern kits::GCALCClass GCalc;
