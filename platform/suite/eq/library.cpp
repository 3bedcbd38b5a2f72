#include "suite/eq/library.h"

suite::Library VLMEQ("VLMEQ");
