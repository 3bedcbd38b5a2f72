#include "suite/in/library.h"

suite::Library VLMIN("VLMIN");
