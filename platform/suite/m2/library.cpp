#include "suite/m2/library.h"

suite::Library VLMM2("VLMM2");
