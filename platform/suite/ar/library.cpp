#include "suite/ar/library.h"

suite::Library VLMAR("VLMAR");
