#include "suite/misc/library.h"

suite::Library VLMMISC("VLMMISC");
