#include "suite/pr/library.h"

suite::Library VLMPR("VLMPR");
