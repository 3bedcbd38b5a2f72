#include "suite/data/calculator.h"

kits::GCALCClass GCalc;
