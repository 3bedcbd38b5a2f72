#include "suite/jc/library.h"

suite::Library VLMJC("VLMJC");
