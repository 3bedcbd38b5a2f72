#include "suite/po/library.h"

suite::Library VLMPO("VLMPO");
