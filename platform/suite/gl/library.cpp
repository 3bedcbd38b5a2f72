#include "suite/gl/library.h"

suite::Library VLMGL("VLMGL");
